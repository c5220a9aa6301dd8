/*
 * Holds the one set of shared lookup dialogs in a function-local static whose pointers start out
 * null. The create and destroy functions go to the frame as callbacks, and between the two the
 * accessors return the live dialogs. The pointers own the dialogs, so a caller must not delete
 * what an accessor hands it.
 */
#include "forms/lookup_dialogs.h"

#include "forms/contabilizacao_inconsistencia.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "frame/f_erro.h"
#include "frame/screen_registry.h"
#include "ui/form.h"

namespace velta::forms {

namespace {

struct Dialogs {
    TF_PesquisaGlobal5* global5 = nullptr;
    TF_PesquisaGlobal2* global2 = nullptr;
    TF_PesquisaGlobal5Report* report = nullptr;
    TF_PesquisaGlobal* global = nullptr;
};

Dialogs& dialogs() {
    static Dialogs d;
    return d;
}

}  // namespace

TF_PesquisaGlobal5* F_PesquisaGlobal5() {
    return dialogs().global5;
}
TF_PesquisaGlobal2* F_PesquisaGlobal2() {
    return dialogs().global2;
}
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() {
    return dialogs().report;
}
TF_PesquisaGlobal* F_PesquisaGlobal() {
    return dialogs().global;
}

void createLookupDialogs() {
    Dialogs& d = dialogs();
    // Each dialog is made only while its pointer is null, so a second call keeps the existing
    // ones.
    if (d.global5 == nullptr) {
        d.global5 = ui::Form::make<TF_PesquisaGlobal5>();
    }
    if (d.global2 == nullptr) {
        d.global2 = ui::Form::make<TF_PesquisaGlobal2>();
    }
    if (d.report == nullptr) {
        d.report = ui::Form::make<TF_PesquisaGlobal5Report>();
    }
    if (d.global == nullptr) {
        d.global = ui::Form::make<TF_PesquisaGlobal>();
    }
}

void destroyLookupDialogs() {
    Dialogs& d = dialogs();
    delete d.global;
    delete d.report;
    delete d.global2;
    delete d.global5;
    // Nulling the pointers keeps the accessors from returning deleted dialogs and lets
    // createLookupDialogs build a new set.
    d = Dialogs{};
}

void registerScreens() {
    frame::registerPart(QStringLiteral("LookupDialogs"), {createLookupDialogs, {}, destroyLookupDialogs});
    frame::registerScreen(
        QLatin1String(frame::kInconsistencyScreenId),
        [](QWidget* parent, const QVariantMap&) { return makeAccountingInconsistencies(parent); });
}

}  // namespace velta::forms
