#pragma once
// The operator message of the label engine: a large stay-on-top box with the message in bold
// red, of a given font size, with the error sound on failures.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSoundEffect;

namespace velta::frame {

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
  public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);
    ~TF_MensagemPadrao() override;

    QLabel* lblMsg;
    QPushButton* btnOk;
    QPushButton* btnSim;
    QPushButton* btnNao;
    QString PlayerErro;  // the error sound file (from the settings)
    bool DisparaSomErro = false;

    // What FormShow did for the sound: "" (nothing), "file" or "beep". Support staff and tests read it
    // as the property "errorSound" too.
    const QString& soundPlayed() const { return soundPlayed_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FormShow();
    void retranslate();

    QSoundEffect* sound_ = nullptr;
    QString soundPlayed_;
};

// Shows the message modally (on the GUI thread) and returns when it is closed.
void MostraMensagemPadrao(const QString& text, int fontSize, bool errorSound);

}  // namespace velta::frame
