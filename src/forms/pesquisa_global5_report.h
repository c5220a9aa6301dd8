#pragma once
// TF_PesquisaGlobal5Report: a lookup that can return several rows (a 0/1 SEL column the
// user ticks) and filters active/inactive rows, drawing inactive ones in red.
// TF_PesquisaGlobal: a lookup over a query the caller prepares with a WordSearch parameter.

#include "forms/pesquisa_global5.h"

#include <optional>

class QCheckBox;

namespace velta::forms {

struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The texts chosen, or nothing when cancelled. The parameters are reset afterwards.
    std::optional<QStringList> Open();

    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;

    void B_LocalizaClick() override;
    void FormShow() override;
    void DBGrid1DblClick() override;
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();

  protected:
    void retranslate() override;

  private:
    void resetParameters() { parametrosPesquisa = TParametrosPesquisa{}; }
    QStringList baseSql() const;
    void bindColumns();
    void setSelection(int mode);  // 1 all, 0 none, -1 invert
    QString activeColumn_;
    bool refreshingChecks_ = false;
};

class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    int ResultField = 1;
    bool WordSearch = true;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;

    // Shows the dialog over the prepared Query; the ResultField column of the chosen row, or
    // null when cancelled.
    data::Variant Open();
    // A 1-based field of the last accepted row.
    data::Variant GetResults(int field) const;

    void FormShow() override;
    void B_LocalizaClick() override;
    void DBGrid1TitleClick(int column) override;

  protected:
    void retranslate() override;

  private:
    void setSearchParameter();
    std::vector<data::Variant> results_;
};

}  // namespace velta::forms
