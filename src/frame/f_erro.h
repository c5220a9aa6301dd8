#pragma once
// The error dialog: every failure that escapes a screen's handler ends here. The ERP database
// words the message for the user; the raw text stays at hand for support staff ("Copiar
// informações técnicas"). Failures of the online accounting posting ("CTB_ONLINE") open the
// list of accounting inconsistencies instead.

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace velta::frame {

class TF_Erro : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application's handler of failures (installed by DBSync).
    void Translate(const std::exception& e);

    void Copiarinformaestcnicas1Click();
    void SpeedButton1Click();

    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QLabel* Image1;
    QLabel* Image2;

    const QString& mensagemTecnica() const { return sMensagemTecnica; }
    // The technical text as it goes to the clipboard.
    QString technicalText() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    // withoutWording: shown instead of the raw text when the database gives no wording.
    void showTranslated(const QString& raw, const QString& withoutWording = {});
    void runAccountingInconsistencies();

    QString sMensagemTecnica;
};

// The registered screen (screen_registry.h) of the accounting-inconsistency list of the
// "CTB_ONLINE" branch, shown modally. Its factory reopens the list and returns null when it has no
// rows. Until one is registered, the branch runs its two database blocks and shows nothing.
inline constexpr char kInconsistencyScreenId[] = "ContabilizacaoInconsistencia";

// The library-wide error dialog (null before start-up and after LibExit).
extern TF_Erro* F_Erro;

}  // namespace velta::frame
