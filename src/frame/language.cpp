#include "frame/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

#include <array>
#include <memory>

namespace velta::frame {

namespace {

struct State {
    int language = Portuguese;
    std::array<std::unique_ptr<QTranslator>, 4> translators;  // index = language number
    QTranslator* installed = nullptr;
};

State& state() {
    static State s;
    return s;
}

const char* resourceName(int number) {
    switch (number) {
        case Spanish:
            return ":/i18n/velta_es.qm";
        case English:
            return ":/i18n/velta_en.qm";
        default:
            return ":/i18n/velta_pt.qm";
    }
}

QTranslator* translator(int number) {
    auto& slot = state().translators.at(static_cast<std::size_t>(number));
    if (!slot) {
        slot = std::make_unique<QTranslator>();
        if (!slot->load(QString::fromLatin1(resourceName(number)))) {
            qWarning("velta_pcp: translation file %s not found", resourceName(number));
        }
    }
    return slot.get();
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
    // Qt posts the change to every top-level widget; deliver it now so that every screen and open
    // dialog shows the new language when the call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void setLanguage(int number) {
    if (number < Portuguese || number > English) {
        number = Portuguese;
    }
    state().language = number;
    applyLanguage();
}

void releaseLanguage() {
    State& s = state();
    if (s.installed && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(s.installed);
    }
    s.installed = nullptr;
}

QString tr(const char* context, const char* key) {
    const int lang = state().language;
    if (lang != Portuguese) {
        const QString text = translator(lang)->translate(context, key);
        if (!text.isEmpty()) {
            return text;
        }
    }
    const QString pt = translator(Portuguese)->translate(context, key);
    return pt.isEmpty() ? QString::fromUtf8(key) : pt;
}

}  // namespace velta::frame
