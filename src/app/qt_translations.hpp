#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace gradijent {

// Installs Qt's own translations (standard buttons, file dialogs, context menus) for the
// locale, from Qt's translations folder. Bosnian and Serbian in Latin script take the
// Croatian file, the closest that Qt ships. The program's own texts are not translated.
// Returns the installed translator, owned by the application, or nullptr when no file
// for the locale is there.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

// Qt's own texts in Bosnian (Croatian's file) whatever the user's locale: the program's
// own texts are Bosnian, and a window must not mix two languages.
QTranslator* InstallBosnianQtTranslations(QCoreApplication& application);

} // namespace gradijent
