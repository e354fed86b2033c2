#pragma once

#include <QImage>

namespace gradijent {

// The application's icon, drawn at any size: the level curves of a concave objective,
// a constraint line and the zigzag path of the gradient steps up to the optimum.
QImage DrawAppIcon(int size);

} // namespace gradijent
