/*
 * Shows the workstation's printers in a read-only grid and refreshes their status on demand.
 * FormCreate() builds the widgets and the core object, which must exist before FormShow() or a
 * refresh uses them. Each refresh replaces impressoras_ with the core's answer, and mostrar()
 * redraws the whole grid from that list.
 */
#include "printers/f_impressoras.h"

#include "data/database.h"
#include "frame/shared_routines.h"
#include "prelabels/port_ini.h"
#include "ui/handlers.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::printers {

namespace {

// The order ties together the cell texts in mostrar() and the header labels in retranslate().
// Colunas is the count, so a new column goes before it and into both lists.
enum Coluna { Nome, Porta, Rota, Situacao, Quando, Colunas };

}  // namespace

TF_Impressoras::TF_Impressoras(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Impressoras"));
}

TF_Impressoras::~TF_Impressoras() = default;

void TF_Impressoras::FormCreate() {
    TF_Single_Form5::FormCreate();
    B_Atualizar = addToolButton(ToolBar1, "B_Atualizar");
    ToolBar1->removeWidget(B_Atualizar);
    ToolBar1->insertWidget(0, B_Atualizar);
    ui::connectHandler(B_Atualizar, &QToolButton::clicked, this, &TF_Impressoras::B_AtualizarClick);

    lblEstacao = new QLabel(this);
    Body->addWidget(lblEstacao);
    gridImpressoras = new QTableWidget(0, Colunas, this);
    gridImpressoras->setObjectName(QStringLiteral("gridImpressoras"));
    gridImpressoras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridImpressoras->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridImpressoras->verticalHeader()->hide();
    gridImpressoras->horizontalHeader()->setStretchLastSection(true);
    Body->addWidget(gridImpressoras);
    resize(760, 320);

    // Upper case, because the station query compares this name exactly with the stored one.
    const QString estacao = frame::upperAscii(frame::NomeEstacao());
    // The path is resolved against the current directory now, so a later directory change does not
    // affect it.
    core_ = std::make_unique<ImpressorasEstacao>(
        data::Database::byAlias(QStringLiteral("Data_Base")), estacao,
        QDir::current().filePath(QLatin1String(prelabels::kPortIniFile)));
    retranslate();
}

void TF_Impressoras::FormShow() {
    TF_Single_Form5::FormShow();
    impressoras_ = core_->listar();
    B_AtualizarClick();  // the screen opens with what the printers say now
}

void TF_Impressoras::B_AtualizarClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back even when the database or a printer query throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Listing again first picks up changes to the stations or to PORT.INI since the last refresh.
    // The call blocks this thread until the answers are in.
    impressoras_ = core_->atualizar(core_->listar());
    mostrar();
}

void TF_Impressoras::mostrar() {
    gridImpressoras->setRowCount(static_cast<int>(impressoras_.size()));
    for (int r = 0; r < impressoras_.size(); ++r) {
        const ImpressoraEstacao& i = impressoras_[r];
        const bool pronta = i.status && i.status->readiness == labels::PrinterReadiness::Ready;
        const QString quando =
            i.status ? i.status->when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                     : QString();
        const QString textos[Colunas] = {i.nome, i.porta, i.rota, i.situacao(), quando};
        for (int c = 0; c < Colunas; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Red marks a network printer that was asked and is not ready. One never asked, or
            // with QueryOff, keeps the plain colour, since neither says that the printer has a
            // problem.
            if (c == Situacao && i.rede && i.status && !pronta &&
                i.status->readiness != labels::PrinterReadiness::QueryOff) {
                item->setForeground(QBrush(Qt::darkRed));
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setToolTip(labels::statusSentence(*i.status));
            } else if (c == Situacao && pronta) {
                item->setForeground(QBrush(Qt::darkGreen));
            }
            // The grid takes ownership of the item and deletes the one it replaces.
            gridImpressoras->setItem(r, c, item);
        }
    }
    gridImpressoras->resizeColumnsToContents();
}

void TF_Impressoras::retranslate() {
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Impressoras"));
    B_Atualizar->setText(tr("&Atualizar"));
    B_Atualizar->setToolTip(tr("Consultar agora o status das impressoras de rede"));
    lblEstacao->setText(tr("Impressoras da estação %1").arg(frame::upperAscii(frame::NomeEstacao())));
    gridImpressoras->setHorizontalHeaderLabels(
        {tr("Nome"), tr("Porta"), tr("Rota"), tr("Situação"), tr("Última consulta")});
    // The status texts are translated when the cells are filled, so existing rows must be redrawn.
    if (!impressoras_.isEmpty()) {
        mostrar();
    }
}

}  // namespace velta::printers
