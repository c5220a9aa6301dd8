#include "api/f_contingencia.h"

#include "data/database.h"
#include "ui/data_controls.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace velta::api {

// The progress bar of the replays, painted at once (the event loop does not run meanwhile), and
// the causes of the replays that failed, shown under it as they come.
class TF_LinhaProducaoDetalheCorvinelAPIContingencia::Progress : public ReplayProgress {
  public:
    Progress(TF_LinhaProducaoDetalheCorvinelAPIContingencia& screen, QPlainTextEdit* falhas)
        : screen_(screen), falhas_(falhas) {
        falhas_->clear();
        falhas_->hide();
    }
    void setMaximum(int maximum) override {
        total_ = maximum;
        screen_.mostrarReenvios(0, total_);
    }
    void setPosition(int position) override { screen_.mostrarReenvios(position, total_); }
    void replayFailed(int, const QString& identificador, const QString& chave,
                      const QString& motivo) override {
        linhas_.append(QStringLiteral("%1 %2: %3").arg(identificador, chave, motivo.simplified()));
        falhas_->setPlainText(linhas_.join(QLatin1Char('\n')));
        falhas_->show();
        falhas_->repaint();
        falhas_->viewport()->repaint();
    }

  private:
    TF_LinhaProducaoDetalheCorvinelAPIContingencia& screen_;
    QPlainTextEdit* falhas_;
    QStringList linhas_;
    int total_ = 0;
};

TF_LinhaProducaoDetalheCorvinelAPIContingencia::TF_LinhaProducaoDetalheCorvinelAPIContingencia(
    QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheCorvinelAPIContingencia"));
    // A tool window without a close box: the exit button leaves it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

TF_LinhaProducaoDetalheCorvinelAPIContingencia::~TF_LinhaProducaoDetalheCorvinelAPIContingencia() {
    // The controls let go of the queries before the use cases (and their queries) go.
    if (DS_CorvinelAPIContingencia) {
        // The data sources are children of the screen, so Qt deletes them in the base destructor,
        // after the members, contingencia_ among them, have gone. Without this step they would
        // still point at destroyed queries in between. The null test covers a screen whose
        // FormCreate never got this far.
        DS_CorvinelAPIContingencia->setDataSet(nullptr);
    }
    if (DS_LogsContingencia) {
        DS_LogsContingencia->setDataSet(nullptr);
    }
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    DS_CorvinelAPIContingencia = new ui::DataSource(this);
    DS_LogsContingencia = new ui::DataSource(this);

    pnlStatus = new QLabel(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAlignment(Qt::AlignCenter);
    pnlStatus->setAutoFillBackground(true);
    pnlStatus->setMinimumHeight(40);
    QFont statusFont = pnlStatus->font();
    statusFont.setBold(true);
    statusFont.setPointSize(statusFont.pointSize() + 6);
    pnlStatus->setFont(statusFont);
    Body->addWidget(pnlStatus);

    lblLinha = new QLabel(this);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    Body->addWidget(lblLinha);

    lblMotivo = new QLabel(this);
    Body->addWidget(lblMotivo);
    DBMMotivoContingencia = new ui::DBMemo(this);
    DBMMotivoContingencia->setObjectName(QStringLiteral("DBMMotivoContingencia"));
    DBMMotivoContingencia->setMaximumHeight(90);
    DBMMotivoContingencia->bind(DS_CorvinelAPIContingencia, QStringLiteral("motivo"));
    Body->addWidget(DBMMotivoContingencia);

    auto* linhaBotao = new QHBoxLayout;
    bModo = new QPushButton(this);
    bModo->setObjectName(QStringLiteral("bModo"));
    bModo->setMinimumHeight(32);
    linhaBotao->addWidget(bModo);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    linhaBotao->addWidget(ProgressBar1, 1);
    Body->addLayout(linhaBotao);
    // Why the replays of the last attempt to go online failed (their log rows went with its
    // rollback).
    // A cause may be long and without blanks (a status that is not a text): it wraps anywhere
    // and scrolls, and never widens the screen.
    memoFalhas = new QPlainTextEdit(this);
    memoFalhas->setObjectName(QStringLiteral("memoFalhas"));
    memoFalhas->setReadOnly(true);
    memoFalhas->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memoFalhas->setMaximumHeight(80);
    QPalette falhas = memoFalhas->palette();
    falhas.setColor(QPalette::Text, QColor(0xC0, 0x00, 0x00));
    memoFalhas->setPalette(falhas);
    memoFalhas->hide();
    Body->addWidget(memoFalhas);
    connect(bModo, &QPushButton::clicked, this, [this] { ui::guarded([&] { bModoClick(); }); });

    pnlLogs = new QWidget(this);
    pnlLogs->setObjectName(QStringLiteral("pnlLogs"));
    auto* logs = new QVBoxLayout(pnlLogs);
    logs->setContentsMargins(0, 0, 0, 0);
    lblLogs = new QLabel(pnlLogs);
    logs->addWidget(lblLogs);
    gridLogs = new ui::DBGrid(pnlLogs, DS_LogsContingencia);
    gridLogs->setObjectName(QStringLiteral("gridLogs"));
    gridLogs->setReadOnly(true);
    gridLogs->setMinimumHeight(160);
    logs->addWidget(gridLogs, 2);
    auto* memos = new QGridLayout;
    auto memo = [&](int column, QLabel*& label, ui::DBMemo*& m, const char* name, const QString& field) {
        label = new QLabel(pnlLogs);
        m = new ui::DBMemo(pnlLogs);
        m->setObjectName(QLatin1String(name));
        m->setReadOnly(true);
        m->bind(DS_LogsContingencia, field);
        memos->addWidget(label, 0, column);
        memos->addWidget(m, 1, column);
    };
    memo(0, lblMensagem, memoMensagem, "memoMensagemRetorno", QStringLiteral("mensagem_retorno"));
    memo(1, lblJsonEnvio, memoJsonEnvio, "memoJsonEnvio", QStringLiteral("json_envio"));
    memo(2, lblJsonRetorno, memoJsonRetorno, "memoJsonRetorno", QStringLiteral("json_retorno"));
    logs->addLayout(memos, 1);
    Body->addWidget(pnlLogs, 1);

    resize(760, 620);
    TF_LinhaProducaoDetalheCorvinelAPIContingencia::retranslate();

    // The API client is made with the screen: a configuration that fails stops here, before the
    // screen is shown (the failure reaches the error dialog; contingencia() stays null).
    contingencia_ =
        std::make_unique<CorvinelApiContingencia>(velta::data::Database::byAlias(QStringLiteral("Data_Base")),
                                                  fIdLinhaProducao, fdescricaoLinhaProducao);
    QPointer<TF_LinhaProducaoDetalheCorvinelAPIContingencia> self(this);
    contingencia_->corvinelapi().setExchangeRunner(offThreadRunner([self] {
        if (self) {
            self->pintarDuranteTroca();
        }
    }));
    DS_CorvinelAPIContingencia->setDataSet(&contingencia_->QCorvinelAPIContingencia());
    DS_LogsContingencia->setDataSet(&contingencia_->QLogsContingencia());
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::retranslate() {
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Corvinel API - Contingência"));
    // A call before FormCreate has built the labels sets only the window title.
    if (!lblMotivo) {
        return;
    }
    lblMotivo->setText(tr("Motivo da contingência"));
    lblLogs->setText(tr("Logs Pendentes"));
    lblMensagem->setText(tr("Mensagem Retorno"));
    lblJsonEnvio->setText(tr("JSON (Enviado)"));
    lblJsonRetorno->setText(tr("JSON (Retorno)"));
    std::vector<ui::GridColumn> columns{
        ui::GridColumn::of(QStringLiteral("id_integracao_log"), tr("Id"), 60),
        ui::GridColumn::of(QStringLiteral("situacao"), tr("Situação"), 120),
        ui::GridColumn::of(QStringLiteral("timestamp_log"), tr("Data/Hora do envio"), 140),
        ui::GridColumn::of(QStringLiteral("identificador"), tr("Identificador"), 240),
        ui::GridColumn::of(QStringLiteral("chave"), tr("Chave"), 90),
        ui::GridColumn::of(QStringLiteral("mensagem_retorno"), tr("Mensagem Retorno"), 200),
        ui::GridColumn::of(QStringLiteral("json_envio"), tr("JSON (Enviado)"), 200),
        ui::GridColumn::of(QStringLiteral("json_retorno"), tr("JSON (Retorno)"), 200),
    };
    gridLogs->setColumns(std::move(columns));
    // The status, line and button texts depend on the mode, so they are translated again only once
    // a state has been shown.
    if (estadoMostrado_) {
        mostrarEstado();
    }
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::FormShow() {
    TF_Single_Form5::FormShow();
    // Stays false on both early returns below, and becomes true only after the line's state has
    // been read.
    aberta_ = false;
    if (!contingencia_) {
        // Without a client there is nothing to switch: the screen leaves (queued on the screen
        // itself, so dropped if it is gone by then).
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    try {
        // The client was made in FormCreate with the line known then; the fields are passed again
        // so that this showing uses their present values.
        contingencia_->setLinha(fIdLinhaProducao, fdescricaoLinhaProducao);
        contingencia_->abrir();
    } catch (...) {
        // The line's state could not be read: once the screen is up the failure is shown and the
        // screen leaves; the opener, told the screen never opened, keeps what it showed. (Shown
        // from here, the error dialog's loop would take the leaving before the screen is up.)
        QMetaObject::invokeMethod(
            this,
            [this, failure = std::current_exception()] {
                // The captured exception is thrown again inside guarded, so it is handled there
                // and reject still runs afterwards.
                ui::guarded([&] { std::rethrow_exception(failure); });
                reject();
            },
            Qt::QueuedConnection);
        return;
    }
    femContingencia = contingencia_->femContingencia();
    aberta_ = true;
    mostrarEstado();
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::mostrarEstado() {
    estadoMostrado_ = true;
    const bool offline = contingencia_ && contingencia_->femContingencia();
    lblLinha->setText(tr("Linha de produção: %1").arg(fdescricaoLinhaProducao));
    QPalette p = pnlStatus->palette();
    p.setColor(QPalette::Window, offline ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x80, 0x00));
    p.setColor(QPalette::WindowText, Qt::white);
    pnlStatus->setPalette(p);
    pnlStatus->setText(offline ? tr("API Offline") : tr("API Online"));
    bModo->setText(offline ? tr("Ativar Modo Online") : tr("Ativar Modo Offline"));
    DBMMotivoContingencia->setReadOnly(offline);
    // The bar follows the replays of going online: the pending logs, none replayed yet. Online
    // there is nothing to replay, so there is no bar.
    ProgressBar1->setVisible(offline);
    if (offline) {
        const velta::data::Query& logs = contingencia_->QLogsContingencia();
        mostrarReenvios(0, logs.isActive() ? logs.recordCount() : 0);
    }
    const bool eraVisivel = pnlLogs->isVisible() || !pnlLogs->isHidden();
    pnlLogs->setVisible(offline);
    if (!offline && eraVisivel) {
        // The window shrinks by the height of the hidden log panel.
        const int altura = pnlLogs->height();
        resize(width(), std::max(minimumSizeHint().height(), height() - altura));
    }
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::mostrarReenvios(int feitos, int total) {
    if (total <= 0) {
        // A bar from 0 to 0 would be a busy indicator.
        ProgressBar1->setRange(0, 1);
        ProgressBar1->setValue(0);
        ProgressBar1->setFormat(tr("Nenhum log pendente"));
    } else {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(feitos);
        ProgressBar1->setFormat(tr("%v de %m"));
    }
    ProgressBar1->repaint();
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::pintarDuranteTroca() {
    // Only this screen's own layout and paint requests: no other handler runs inside the switch.
    QList<QPointer<QObject>> objetos;
    // Guarded pointers are collected first because delivering an event may delete an object later
    // in the list. Input and timer events stay queued, as only two event types are sent.
    objetos.append(this);
    for (QObject* o : findChildren<QObject*>()) {
        objetos.append(o);
    }
    for (const QPointer<QObject>& o : objetos) {
        if (o) {
            QCoreApplication::sendPostedEvents(o, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(o, QEvent::UpdateRequest);
        }
    }
    repaint();
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::bModoClick() {
    if (!contingencia_ || contingencia_->trocando()) {
        return;
    }
    DBMMotivoContingencia->updateRecord();
    const bool indoOnline = contingencia_->femContingencia();
    bModo->setEnabled(false);
    B_Sair->setEnabled(false);
    repaint();
    Progress progress(*this, memoFalhas);
    auto liberar = [this] {
        // Input that arrived during the switch reaches the disabled button and is dropped.
        QCoreApplication::processEvents();
        bModo->setEnabled(true);
        B_Sair->setEnabled(true);
    };
    CorvinelApiContingencia::Troca troca = CorvinelApiContingencia::Troca::JaEmAndamento;
    try {
        troca = contingencia_->trocarModo(&progress);
    } catch (...) {
        femContingencia = contingencia_->femContingencia();
        mostrarEstado();
        liberar();
        throw;
    }
    liberar();
    switch (troca) {
        case CorvinelApiContingencia::Troca::SemMotivo:
            ui::messageDlg(CorvinelApiContingencia::mensagemSemMotivo(), ui::MsgIcon::Warning, ui::Ok);
            DBMMotivoContingencia->setFocus();
            return;
        case CorvinelApiContingencia::Troca::JaEmAndamento:
            return;
        case CorvinelApiContingencia::Troca::Feita:
            break;
    }
    femContingencia = contingencia_->femContingencia();
    if (indoOnline) {
        ui::messageDlg(CorvinelApiContingencia::mensagemSucesso(), ui::MsgIcon::Information, ui::Ok);
    }
    accept();
}

void TF_LinhaProducaoDetalheCorvinelAPIContingencia::FormClose(ui::CloseAction& action) {
    // The base class chooses its action first, so that the refusal below overrides it.
    TF_Single_Form5::FormClose(action);
    if (contingencia_ && contingencia_->trocando()) {
        action = ui::CloseAction::None;  // not while a switch runs
        return;
    }
    if (contingencia_) {
        contingencia_->descartar();
    }
}

}  // namespace velta::api
