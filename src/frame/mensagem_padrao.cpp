/*
 * Shows one operator message in bold red in a fixed-size box that stays on top, with an optional
 * error sound. MostraMensagemPadrao builds a new dialog for each call, sets its text, font, sound
 * flag and visible buttons, and then runs it modally. These settings must come before the dialog
 * is shown, because showEvent calls FormShow, which reads DisparaSomErro at that moment.
 */
#include "frame/mensagem_padrao.h"

#include "frame/settings.h"
#include "ui/dialog_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace velta::frame {

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setFixedSize(710, 295);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont font = lblMsg->font();
    font.setBold(true);
    lblMsg->setFont(font);
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(palette);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnSim = new QPushButton(this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    connect(btnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Sim and Não end the dialog with the dialog service's own Yes and No values, while Ok ends it
    // with QDialog::Accepted.
    connect(btnSim, &QPushButton::clicked, this, [this] { done(velta::ui::Yes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(velta::ui::No); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnNao);
    buttons->addWidget(btnOk);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg, 1);
    layout->addLayout(buttons);

    // The sound path is read once per dialog, so a changed setting applies from the next message
    // on.
    PlayerErro = Settings().errorSoundFile();
    retranslate();
}

TF_MensagemPadrao::~TF_MensagemPadrao() = default;

void TF_MensagemPadrao::retranslate() {
    setWindowTitle(QCoreApplication::translate("velta::frame::TF_MensagemPadrao", "Mensagem"));
    btnOk->setText(QCoreApplication::translate("velta::frame::TF_MensagemPadrao", "Ok"));
    btnSim->setText(QCoreApplication::translate("velta::frame::TF_MensagemPadrao", "&Sim"));
    btnNao->setText(QCoreApplication::translate("velta::frame::TF_MensagemPadrao", "&Não"));
}

void TF_MensagemPadrao::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(event);
}

void TF_MensagemPadrao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TF_MensagemPadrao::FormShow() {
    if (DisparaSomErro) {
        // Without a configured file, or when the file does not exist, the system beep stands in
        // for it.
        if (!PlayerErro.isEmpty() && QFileInfo::exists(PlayerErro)) {
            // Playback goes on while the box is open; a device that cannot play is no error.
            sound_ = new QSoundEffect(this);
            sound_->setSource(QUrl::fromLocalFile(PlayerErro));
            sound_->play();
            soundPlayed_ = QStringLiteral("file");
        } else {
            QApplication::beep();
            soundPlayed_ = QStringLiteral("beep");
        }
        // The property lets code that holds only a QWidget see which sound was chosen, "file" or
        // "beep"; it stays unset when no sound was asked for.
        setProperty("errorSound", soundPlayed_);
    }
    // Painted at once, without running other events before the dialog's own loop starts.
    repaint();
}

void MostraMensagemPadrao(const QString& text, int fontSize, bool errorSound) {
    auto dialog = std::make_unique<TF_MensagemPadrao>();
    QFont font = dialog->lblMsg->font();
    // Zero or a negative size keeps the label's own: 20 gives 20 points, 0 leaves it as it was.
    // Starting from the label's font also preserves the bold set in the constructor.
    font.setPointSize(fontSize > 0 ? fontSize : font.pointSize());
    dialog->lblMsg->setFont(font);
    dialog->lblMsg->setText(text.trimmed());
    dialog->DisparaSomErro = errorSound;
    dialog->btnSim->hide();
    dialog->btnNao->hide();
    dialog->btnOk->show();
    velta::ui::showModal(dialog.get());
}

}  // namespace velta::frame
