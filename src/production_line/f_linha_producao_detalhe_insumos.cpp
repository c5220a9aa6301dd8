/*
 * Builds the entry fields for one row of the line's input accounts: family, group and debit
 * account. Each is a CodedFieldView bound to the caller's data source that asks for the current
 * record through a callback. The refusals of InsumosLinha come back to this screen through
 * insumos.avisador, which is set in the constructor and cleared in the destructor.
 */
#include "production_line/f_linha_producao_detalhe_insumos.h"

#include "production_line/coded_field_view.h"
#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace velta::production_line {

TF_LinhaProducaoDetalheInsumos::TF_LinhaProducaoDetalheInsumos(QWidget* parent, InsumosLinha& insumos_,
                                                               ui::DataSource& DS_Insumos)
    : TF_DetailGrid5(parent), insumos(insumos_), mensagens(this) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheInsumos"));
    auto* campos = new QWidget(this);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Adds one labelled row and moves row on, so the order of the calls below is the order on
    // screen. The label gets only an object name here; retranslate finds it by that name and sets
    // its text.
    const auto membro = [&](CodedFieldId id, const char* rotulo) {
        auto* v = new CodedFieldView(
            codedField(id), &DS_Insumos, campos,
            [this] {
                return CodedFieldRecord{insumos.Q_Insumos, insumos.linha()};
            },
            mensagens);
        auto* l = new QLabel(campos);
        l->setObjectName(QString::fromLatin1(rotulo));
        g->addWidget(l, row, 0);
        g->addLayout(v->row(), row, 1);
        ++row;
        return v;
    };
    familia = membro(CodedFieldId::InsumoFamilia, "lblFamilia");
    grupo = membro(CodedFieldId::InsumoGrupo, "lblGrupo");
    debito = membro(CodedFieldId::InsumoContaDebito, "lblDebito");
    g->setRowStretch(row, 1);
    Body->addWidget(campos, 1);
    DBEditFamilia = familia->edit();
    btnffamilia = familia->button();
    DBTextFamilia = familia->label();
    DBEditGrupo = grupo->edit();
    btngrupo = grupo->button();
    DBTextGrupo = grupo->label();
    DBEditDebito = debito->edit();
    btndebito = debito->button();
    DBTextdebito = debito->label();
    // Only a refusal of CODIGO_FAMILIA, in whatever letter case, names a control; other refusals
    // pass nullptr.
    insumos.avisador = [this](const Recusa& r) {
        mostraRecusa(r, r.campo.compare(QLatin1String("CODIGO_FAMILIA"), Qt::CaseInsensitive) == 0
                            ? DBEditFamilia
                            : nullptr);
    };
    setActiveControl(DBEditFamilia);
    retranslate();
}

TF_LinhaProducaoDetalheInsumos::~TF_LinhaProducaoDetalheInsumos() {
    // The callback captures this, and insumos is only a reference, so it must not keep the
    // callback after the screen is gone.
    insumos.avisador = nullptr;
}

void TF_LinhaProducaoDetalheInsumos::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Linha Produção Insumos"));
    findChild<QLabel*>(QStringLiteral("lblFamilia"))->setText(tr("Família"));
    findChild<QLabel*>(QStringLiteral("lblGrupo"))->setText(tr("Grupo"));
    findChild<QLabel*>(QStringLiteral("lblDebito"))->setText(tr("Conta Débito"));
}

}  // namespace velta::production_line
