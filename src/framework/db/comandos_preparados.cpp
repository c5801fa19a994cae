#include "framework/db/comandos_preparados.h"

#include <mysql.h>

#include <algorithm>
#include <utility>

namespace zel {

void ComandosPreparados::FechaStmt::operator()(st_mysql_stmt* s) const {
    mysql_stmt_close(s);
}

ComandosPreparados::Comando* ComandosPreparados::Achar(std::string_view original) {
    const auto it = indice_.find(original);
    if (it == indice_.end()) return nullptr;
    ordem_.splice(ordem_.begin(), ordem_, it->second);
    return &*it->second;
}

ComandosPreparados::Comando& ComandosPreparados::Guardar(Comando comando) {
    Descartar(comando.Original);
    ordem_.push_front(std::move(comando));
    indice_.emplace(ordem_.front().Original, ordem_.begin());
    Ajustar();
    return ordem_.front();
}

void ComandosPreparados::Descartar(std::string_view original) {
    const auto it = indice_.find(original);
    if (it == indice_.end()) return;
    const auto pos = it->second;
    indice_.erase(it);
    ordem_.erase(pos);
}

void ComandosPreparados::Limpar() {
    indice_.clear();
    ordem_.clear();
}

void ComandosPreparados::DefinirLimite(std::size_t limite) {
    limite_ = std::max<std::size_t>(limite, 1);
    Ajustar();
}

void ComandosPreparados::Ajustar() {
    while (ordem_.size() > limite_) {
        indice_.erase(ordem_.back().Original);
        ordem_.pop_back();
    }
}

}  // namespace zel
