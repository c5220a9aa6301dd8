#pragma once
// The label preview dialog: the labels of a program drawn at the printer's dots, with zoom, each
// label's size in millimetres and copies, the list of what was not drawn, the settings that
// leave no mark apart from it, the problems the GS1 check found in the carton codes, a notice
// when the program passed the preview's bounds, "Salvar PDF" and
// "Salvar PNG" (a line above the buttons then tells the full path of each file written). A thin view over the
// renderer (zpl_render.h); it prints nothing and writes only the file the user names. Registered as the
// screen "VisualizarEtiqueta" (arguments PROGRAMA, the program text; RESOLUCAO, the printer resolution code;
// TITULO, the caption's detail).

#include "label_preview/zpl_render.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace velta::label_preview {

class TF_VisualizaEtiqueta : public QDialog {
    Q_OBJECT
  public:
    TF_VisualizaEtiqueta(QWidget* parent, const QString& programa, const QString& resolucao,
                         const QString& titulo = {});

    const ProgramaRenderizado& renderizado() const { return programa_; }
    int zoomPercentual() const { return zoom_; }
    // Asks for the file to write (title, filter, suggested name); empty: the user gave up. A file
    // dialog unless replaced (tests).
    std::function<QString(const QString&, const QString&, const QString&)> escolherArquivo;

    // The handlers of the buttons.
    void B_SalvarPdfClick();
    void B_SalvarPngClick();
    void B_MaisZoomClick();
    void B_MenosZoomClick();

    QLabel* lblTamanho = nullptr;
    QLabel* lblZoom = nullptr;
    QLabel* imgEtiqueta = nullptr;
    QScrollArea* scrEtiqueta = nullptr;
    QSpinBox* edtEtiqueta = nullptr;
    QListWidget* lstNaoDesenhados = nullptr;
    QLabel* lblSemEfeito = nullptr;
    QListWidget* lstSemEfeito = nullptr;  // hidden when empty
    QLabel* lblGs1 = nullptr;
    QListWidget* lstGs1 = nullptr;  // hidden when every GS1 symbol passes
    QLabel* lblLimite = nullptr;    // hidden when the whole program was drawn
    QLabel* lblSalvo = nullptr;     // where the last save wrote; hidden until a save succeeds
    QToolButton* B_MaisZoom = nullptr;
    QToolButton* B_MenosZoom = nullptr;
    QPushButton* B_SalvarPdf = nullptr;
    QPushButton* B_SalvarPng = nullptr;
    QPushButton* B_Fechar = nullptr;

  private:
    void mostrarEtiqueta();
    void mostrarSalvo(const QString& texto);
    QString sugestao(const char* extensao) const;

    ProgramaRenderizado programa_;
    QString titulo_;
    int zoom_ = 100;
};

// Registers "VisualizarEtiqueta" with the frame's screen registry.
void registerScreens();

}  // namespace velta::label_preview
