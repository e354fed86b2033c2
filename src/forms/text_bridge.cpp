/*
 * Passes text between the core's byte strings and Qt's QString, giving lengths explicitly, so a
 * view needs no terminating zero.
 */
#include "forms/text_bridge.hpp"

namespace gradijent {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCore(const QString& text) {
    return text.toStdString();
}

QString MessageText(std::string_view message) {
    QString text = ToQt(message);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace gradijent
