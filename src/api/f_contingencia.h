#pragma once
// The contingency screen of a production line ("Corvinel API - Contingência"): a tool window
// without a close box that switches the line between online and offline use of the production
// API. A thin view over CorvinelApiContingencia (contingencia.h).
//
// While a switch runs, the answers of the API are awaited on another thread and this screen
// alone keeps painting: the thread runs no other event handler meanwhile (no timer, no queued
// call, no user input), so nothing else reaches the host's connection inside the switch's
// transaction, and a click that arrived meanwhile is dropped on the disabled button.

#include "api/contingencia.h"
#include "forms/global_form5.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace velta::ui {
class DataSource;
class DBGrid;
class DBMemo;
}  // namespace velta::ui

namespace velta::api {

class TF_LinhaProducaoDetalheCorvinelAPIContingencia : public forms::TF_Single_Form5 {
    Q_OBJECT
    // For an opener that knows the screen only as a QWidget (frame::createScreen). aberta: the
    // screen read and showed the line's state; only then does femContingencia tell the opener
    // anything.
    Q_PROPERTY(bool femContingencia MEMBER femContingencia)
    Q_PROPERTY(bool aberta READ aberta)
  public:
    explicit TF_LinhaProducaoDetalheCorvinelAPIContingencia(QWidget* parent = nullptr);
    ~TF_LinhaProducaoDetalheCorvinelAPIContingencia() override;

    // Set by the caller before showing; femContingencia is read after the screen closed.
    int fIdLinhaProducao = 0;
    QString fdescricaoLinhaProducao;
    bool femContingencia = false;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    void bModoClick();

    // The use cases behind the screen, made with the screen (null when the API's configuration
    // failed; the failure was shown then).
    CorvinelApiContingencia* contingencia() const { return contingencia_.get(); }
    bool aberta() const { return aberta_; }

    QLabel* pnlStatus = nullptr;
    QLabel* lblLinha = nullptr;
    QLabel* lblMotivo = nullptr;
    ui::DBMemo* DBMMotivoContingencia = nullptr;
    QPushButton* bModo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* memoFalhas = nullptr;
    QWidget* pnlLogs = nullptr;
    QLabel* lblLogs = nullptr;
    ui::DBGrid* gridLogs = nullptr;
    QLabel* lblJsonEnvio = nullptr;
    QLabel* lblJsonRetorno = nullptr;
    QLabel* lblMensagem = nullptr;
    ui::DBMemo* memoJsonEnvio = nullptr;
    ui::DBMemo* memoJsonRetorno = nullptr;
    ui::DBMemo* memoMensagem = nullptr;

  protected:
    void retranslate() override;

  private:
    class Progress;
    void mostrarEstado();
    // The bar of the replays: feitos of total replayed.
    void mostrarReenvios(int feitos, int total);
    void pintarDuranteTroca();

    std::unique_ptr<CorvinelApiContingencia> contingencia_;
    ui::DataSource* DS_CorvinelAPIContingencia = nullptr;
    ui::DataSource* DS_LogsContingencia = nullptr;
    bool estadoMostrado_ = false;
    bool aberta_ = false;
};

}  // namespace velta::api
