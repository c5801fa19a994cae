#pragma once

#include <QPixmap>
#include <string>

namespace zel {

// The two status images of the listing and its legend, drawn here (20 x 20).
QPixmap ImagePendente();
QPixmap ImageRejeitada();
// The image of a stored status letter: "E" pending, "R" refused, else none.
QPixmap ImagemDoStatus(const std::string& letra);

}  // namespace zel
