#include "app/qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace gradijent {

namespace {

// Qt ships no Bosnian file and no Serbian Latin one; Croatian is written alike.
bool TakesCroatian(const QLocale& locale) {
    const bool latin = locale.script() != QLocale::CyrillicScript;
    return latin &&
           (locale.language() == QLocale::Bosnian || locale.language() == QLocale::Serbian);
}

} // namespace

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);
    // The widgets' texts all live in qtbase; the qt_ file only gathers the modules.
    const bool loaded =
        translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        (TakesCroatian(locale) && translator->load(QStringLiteral("qtbase_hr"), folder));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* InstallBosnianQtTranslations(QCoreApplication& application) {
    return InstallQtTranslations(application, QLocale(QLocale::Bosnian, QLocale::LatinScript,
                                                      QLocale::BosniaAndHerzegowina));
}

} // namespace gradijent
