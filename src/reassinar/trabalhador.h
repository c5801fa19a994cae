#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace zel {

// One thread that runs the tasks given to it in order; each answer (or
// exception) comes back through the task's future. The destructor lets the
// tasks already given finish, then ends the thread.
class TTrabalhador {
  public:
    TTrabalhador() : thread_([this] { Laco(); }) {}
    ~TTrabalhador() {
        {
            const std::lock_guard trava(mutex_);
            fim_ = true;
        }
        aviso_.notify_one();
        thread_.join();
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
            tarefa();  // a packaged task keeps its exception for the future
        }
    }

    std::mutex mutex_;
    std::condition_variable aviso_;
    std::deque<std::function<void()>> fila_;
    bool fim_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace zel
