#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zel {

// A few threads that run the tasks given to them, oldest first; each answer
// comes back through the task's future. A thread that waits for an answer
// may run the oldest task nobody has started (Esperar), so the one that
// hands the work out also helps when it is ahead. The destructor lets the
// tasks already given finish, then ends the threads.
class TTrabalhador {
  public:
    explicit TTrabalhador(unsigned threads = 1) {
        for (unsigned i = 0; i < (threads ? threads : 1); ++i)
            threads_.emplace_back([this] { Laco(); });
    }
    ~TTrabalhador() {
        {
            const std::lock_guard trava(mutex_);
            fim_ = true;
        }
        aviso_.notify_all();
        for (auto& t : threads_) t.join();
    }
    TTrabalhador(const TTrabalhador&) = delete;
    TTrabalhador& operator=(const TTrabalhador&) = delete;

    template <class F>
    auto Enviar(F f) -> std::future<decltype(f())> {
        auto tarefa = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
        auto futuro = tarefa->get_future();
        {
            const std::lock_guard trava(mutex_);
            fila_.emplace_back([tarefa] { (*tarefa)(); });
        }
        aviso_.notify_one();
        return futuro;
    }

    // The answer of `futuro`, running queued tasks on this thread meanwhile.
    template <class T>
    T Esperar(std::future<T>& futuro) {
        while (futuro.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            std::function<void()> tarefa;
            {
                const std::lock_guard trava(mutex_);
                if (!fila_.empty()) {
                    tarefa = std::move(fila_.front());
                    fila_.pop_front();
                }
            }
            if (!tarefa) break;
            tarefa();
        }
        return futuro.get();
    }

  private:
    void Laco() {
        for (;;) {
            std::function<void()> tarefa;
            {
                std::unique_lock trava(mutex_);
                aviso_.wait(trava, [this] { return fim_ || !fila_.empty(); });
                if (fila_.empty()) return;
                tarefa = std::move(fila_.front());
                fila_.pop_front();
            }
            tarefa();  // a packaged task keeps its answer for the future
        }
    }

    std::mutex mutex_;
    std::condition_variable aviso_;
    std::deque<std::function<void()>> fila_;
    bool fim_ = false;
    std::vector<std::thread> threads_;  // last: start once the rest is ready
};

}  // namespace zel
