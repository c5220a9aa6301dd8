#include "frame/language.h"

#include "data/text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <memory>

namespace velta::frame {

namespace {

struct State {
    int language = Portuguese;
    // Index = language number. Screen texts (Portuguese sources translated to Spanish and English)
    // and message keys ("IDS_n" in all three languages) are separate files, so that collecting the
    // screens' texts with lupdate never touches the keys.
    std::array<std::unique_ptr<QTranslator>, 4> texts;
    std::array<std::unique_ptr<QTranslator>, 4> keys;
    // Qt's own texts (file dialogs, standard buttons): Debian's qt6-translations-l10n.
    std::array<std::unique_ptr<QTranslator>, 4> qt;
    QTranslator* installed = nullptr;
    QTranslator* installedQt = nullptr;
};

// Never destroyed by the process's exit (see lib() in library.cpp): the translators are released
// by LibExit, or stay installed in the application until the process ends.
State& state() {
    static State* const s = new State;
    return *s;
}

const char* suffix(int number) {
    switch (number) {
        case Spanish:
            return "es";
        case English:
            return "en";
        default:
            return "pt";
    }
}

QTranslator* load(std::unique_ptr<QTranslator>& slot, const QString& file) {
    if (!slot) {
        slot = std::make_unique<QTranslator>();
        if (!slot->load(file)) {
            qWarning("velta_pcp: translation file %s not found", qPrintable(file));
        }
    }
    return slot.get();
}

QTranslator* translator(int number) {
    return load(state().texts.at(static_cast<std::size_t>(number)),
                QStringLiteral(":/i18n/velta_%1.qm").arg(QLatin1String(suffix(number))));
}

// Qt's own texts are written in English; Portuguese sessions read Brazilian Portuguese.
QTranslator* qtTranslator(int number) {
    if (number == English) {
        return nullptr;
    }
    auto& slot = state().qt.at(static_cast<std::size_t>(number));
    if (!slot) {
        slot = std::make_unique<QTranslator>();
        const QString file = number == Spanish ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
        if (!slot->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qWarning("velta_pcp: Qt's translation %s not found (package qt6-translations-l10n)",
                     qPrintable(file));
        }
    }
    return slot.get();
}

QTranslator* keyTranslator(int number) {
    return load(state().keys.at(static_cast<std::size_t>(number)),
                QStringLiteral(":/i18n/velta_keys_%1.qm").arg(QLatin1String(suffix(number))));
}

}  // namespace

int language() {
    return state().language;
}

int languageFromText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= Portuguese && n <= English ? n : Portuguese;
}

void applyLanguage() {
    State& s = state();
    if (!QCoreApplication::instance()) {
        return;
    }
    // The Portuguese texts are the sources, so Portuguese needs no translator for widget texts;
    // removing the old translator and installing the new one sends LanguageChange to every widget.
    QTranslator* wanted = s.language == Portuguese ? nullptr : translator(s.language);
    if (s.installed && s.installed != wanted) {
        QCoreApplication::removeTranslator(s.installed);
    }
    if (wanted) {
        QCoreApplication::installTranslator(wanted);
    }
    s.installed = wanted;
    QTranslator* wantedQt = qtTranslator(s.language);
    if (s.installedQt && s.installedQt != wantedQt) {
        QCoreApplication::removeTranslator(s.installedQt);
    }
    if (wantedQt && wantedQt != s.installedQt) {
        QCoreApplication::installTranslator(wantedQt);
    }
    s.installedQt = wantedQt;
    // Qt posts the change to every top-level widget; deliver it now so that every screen and open
    // dialog shows the new language when the call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void setLanguage(int number) {
    if (number < Portuguese || number > English) {
        number = Portuguese;
    }
    state().language = number;
    // Numbers are read and shown as the language writes them: "1.000,5" in Portuguese and
    // Spanish, "1,000.5" in English.
    data::setDecimalMark(number == English ? data::DecimalMark::Point : data::DecimalMark::Comma);
    applyLanguage();
}

void releaseLanguage() {
    State& s = state();
    if (s.installed && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(s.installed);
    }
    if (s.installedQt && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(s.installedQt);
    }
    s.installed = nullptr;
    s.installedQt = nullptr;
    // Freed with the library (a later hand-over loads them again): once the host unloads it,
    // nothing would reach them any more.
    for (auto* group : {&s.texts, &s.keys, &s.qt}) {
        for (auto& t : *group) {
            t.reset();
        }
    }
}

QString tr(const char* context, const char* key) {
    const int lang = state().language;
    if (lang != Portuguese) {
        const QString text = keyTranslator(lang)->translate(context, key);
        if (!text.isEmpty()) {
            return text;
        }
    }
    const QString pt = keyTranslator(Portuguese)->translate(context, key);
    return pt.isEmpty() ? QString::fromUtf8(key) : pt;
}

}  // namespace velta::frame
