#include "app/key_filter.hpp"

#include "forms/modal_seam.hpp"
#include "forms/text_bridge.hpp"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace gradijent {

bool KeyRulePermits(const KeyRule& rule, char32_t character) {
    if (character == 8 || character == 13)
        return true;
    if (character >= 128)
        return false;
    return rule.permitted.find(static_cast<char>(character)) != std::string_view::npos;
}

const KeyRule kEdit1KeyPress{
    "0123456789+-.XYxy^",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; X; Y; ^; !"};

const KeyRule kMemo1KeyPress{"0123456789+-.XYxy<=>",
                             "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: "
                             "0..9; +; -; .; X; Y; <; >; =; !"};

const KeyRule kEdit3KeyPress{
    "0123456789+-.",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; !"};

const KeyRule kEdit5KeyPress{
    "0123456789.", "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; .; !"};

const KeyRule kEdit6KeyPress{
    "0123456789+-",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; !"};

namespace {

// Keys that edit or move rather than type: focus moves with Tab, Delete removes, and a
// shortcut such as Ctrl+V pastes; none of them is a typed character.
bool IsTypedCharacter(const QKeyEvent& key) {
    if (key.text().isEmpty())
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return true;
    }
}

} // namespace

KeyFilter::KeyFilter(const KeyRule& rule, ModalSeam& seam, QObject* parent)
    : QObject(parent), rule_(rule), seam_(seam) {}

void KeyFilter::Attach(QObject& field) {
    field.installEventFilter(this);
}

bool KeyFilter::Permits(const QString& typed) const {
    for (char32_t character : typed.toUcs4())
        if (!KeyRulePermits(rule_, character))
            return false;
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    QString typed;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+letter chooses a menu item; one that no item took (say, while the window
        // was not yet active again) is dropped without a word instead of being typed.
        if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
            !key->text().isEmpty())
            return true;
        if (!IsTypedCharacter(*key))
            return false;
        typed = key->text();
    } else if (event->type() == QEvent::InputMethod) {
        // Composed characters (dead keys, input methods) arrive here instead of as keys.
        typed = static_cast<QInputMethodEvent*>(event)->commitString();
    } else {
        return QObject::eventFilter(watched, event);
    }
    if (Permits(typed))
        return false;
    seam_.ShowInfo(MessageText(rule_.message));
    return true;
}

} // namespace gradijent
