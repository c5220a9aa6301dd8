#include "production_line/f_linha_producao_detalhe_insumos.h"

#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"
#include "ui/exception_handler.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace velta::production_line {

using data::DataSetState;

TF_LinhaProducaoDetalheInsumos::TF_LinhaProducaoDetalheInsumos(QWidget* parent, InsumosLinha& insumos_,
                                                               ui::DataSource& DS_Insumos)
    : TF_DetailGrid5(parent), insumos(insumos_) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheInsumos"));
    auto* campos = new QWidget(this);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    const auto membro = [&](const char* rotulo, ui::DBEdit*& edit, const char* editNome, const char* campo,
                            QToolButton*& botao, const char* botaoNome, ui::DBLabel*& texto,
                            const char* textoNome, const char* campoTexto) {
        auto* l = new QLabel(campos);
        l->setObjectName(QString::fromLatin1(rotulo));
        edit = new ui::DBEdit(campos);
        edit->setObjectName(QString::fromLatin1(editNome));
        edit->bind(&DS_Insumos, QString::fromLatin1(campo));
        botao = new QToolButton(campos);
        botao->setObjectName(QString::fromLatin1(botaoNome));
        botao->setText(QStringLiteral("..."));
        texto = new ui::DBLabel(campos);
        texto->setObjectName(QString::fromLatin1(textoNome));
        texto->bind(&DS_Insumos, QString::fromLatin1(campoTexto));
        g->addWidget(l, row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(botao, row, 2);
        g->addWidget(texto, row, 3);
        ++row;
        f3ClicaBotao(edit, botao);
    };
    membro("lblFamilia", DBEditFamilia, "DBEditFamilia", "CODIGO_FAMILIA", btnffamilia, "btnffamilia",
           DBTextFamilia, "DBTextFamilia", "DESC_FAMILIA");
    membro("lblGrupo", DBEditGrupo, "DBEditGrupo", "CODIGO_GRUPO", btngrupo, "btngrupo", DBTextGrupo,
           "DBTextGrupo", "DESC_GRUPO");
    membro("lblDebito", DBEditDebito, "DBEditDebito", "CONTA", btndebito, "btndebito", DBTextdebito,
           "DBTextdebito", "DESC_CONTA");
    g->setColumnStretch(3, 1);
    g->setRowStretch(row, 1);
    Body->addWidget(campos, 1);

    connect(btnffamilia, &QToolButton::clicked, this, [this] { ui::guarded([&] { btnffamiliaClick(); }); });
    connect(btngrupo, &QToolButton::clicked, this, [this] { ui::guarded([&] { btngrupoClick(); }); });
    connect(btndebito, &QToolButton::clicked, this, [this] { ui::guarded([&] { btndebitoClick(); }); });
    DBEditFamilia->setExitHandler([this](QWidget*) { DBEditFamiliaExit(); });
    DBEditGrupo->setExitHandler([this](QWidget*) { DBEditGrupoExit(); });
    DBEditDebito->setExitHandler([this](QWidget*) { DBEditDebitoExit(); });
    insumos.avisador = [this](const Recusa& r) {
        mostraRecusa(r, r.campo.compare(QLatin1String("CODIGO_FAMILIA"), Qt::CaseInsensitive) == 0
                            ? DBEditFamilia
                            : nullptr);
    };
    setActiveControl(DBEditFamilia);
    retranslate();
}

TF_LinhaProducaoDetalheInsumos::~TF_LinhaProducaoDetalheInsumos() {
    insumos.avisador = nullptr;
}

void TF_LinhaProducaoDetalheInsumos::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Linha Produção Insumos"));
    findChild<QLabel*>(QStringLiteral("lblFamilia"))->setText(tr("Família"));
    findChild<QLabel*>(QStringLiteral("lblGrupo"))->setText(tr("Grupo"));
    findChild<QLabel*>(QStringLiteral("lblDebito"))->setText(tr("Conta Débito"));
}

bool TF_LinhaProducaoDetalheInsumos::editando() const {
    const auto s = insumos.Q_Insumos.state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void TF_LinhaProducaoDetalheInsumos::escreve(const char* campo, const data::Variant& v) {
    ui::DataSource* ds = DBEditFamilia->link().dataSource();
    if (ds != nullptr && ds->ensureEditing()) {
        insumos.Q_Insumos.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
}

void TF_LinhaProducaoDetalheInsumos::btnffamiliaClick() {
    const data::Variant v = abrePesquisa(insumos.pesquisaFamilia());
    if (v.isNull()) {
        return;
    }
    escreve("CODIGO_FAMILIA", v);
    DBEditFamiliaExit();
}

void TF_LinhaProducaoDetalheInsumos::DBEditFamiliaExit() {
    if (!editando()) {
        return;
    }
    if (const auto r = insumos.familiaExit()) {
        mostraRecusa(*r, DBEditFamilia);
    }
}

void TF_LinhaProducaoDetalheInsumos::btngrupoClick() {
    const auto pesquisa = insumos.pesquisaGrupo();
    if (!pesquisa) {
        return;  // a group is looked up only for a family
    }
    const data::Variant v = abrePesquisa(*pesquisa);
    if (v.isNull()) {
        return;
    }
    escreve("CODIGO_GRUPO", v);
    DBEditGrupoExit();
}

void TF_LinhaProducaoDetalheInsumos::DBEditGrupoExit() {
    if (!editando()) {
        return;
    }
    if (const auto r = insumos.grupoExit()) {
        mostraRecusa(*r, DBEditGrupo);
    }
}

void TF_LinhaProducaoDetalheInsumos::btndebitoClick() {
    const data::Variant v = abrePesquisa(insumos.pesquisaDebito());
    if (v.isNull()) {
        return;
    }
    ui::DataSource* ds = DBEditDebito->link().dataSource();
    if (ds == nullptr || !ds->ensureEditing()) {
        return;
    }
    insumos.escolheDebito(v);
    DBEditDebitoExit();
}

void TF_LinhaProducaoDetalheInsumos::DBEditDebitoExit() {
    if (!editando()) {
        return;
    }
    if (const auto r = insumos.debitoExit()) {
        mostraRecusa(*r, DBEditDebito);
    }
}

}  // namespace velta::production_line
