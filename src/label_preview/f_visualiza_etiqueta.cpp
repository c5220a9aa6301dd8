/*
 * Renders a label program once, in the constructor, and keeps the result in programa_; changing
 * label, zooming and saving then work from that copy and never read the program text again. The
 * spin box and the zoom buttons all end in mostrarEtiqueta, which draws from edtEtiqueta's value
 * and zoom_. The save buttons get a path from escolherArquivo, pass programa_ to the renderer's
 * save functions and report through mostrarSalvo. registerScreens makes the dialog available to
 * the frame by name.
 */
#include "label_preview/f_visualiza_etiqueta.h"

#include "frame/screen_registry.h"
#include "ui/dialog_service.h"
#include "ui/handlers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::label_preview {

namespace {
// Must stay in ascending order: B_MaisZoomClick takes the first entry above zoom_ and
// B_MenosZoomClick, reading from the end, the first below it.
constexpr int kZooms[] = {25, 50, 75, 100, 150, 200, 300, 400};
}

TF_VisualizaEtiqueta::TF_VisualizaEtiqueta(QWidget* parent, const QString& programa, const QString& resolucao,
                                           const QString& titulo)
    : QDialog(parent), titulo_(titulo) {
    setObjectName(QStringLiteral("F_VisualizaEtiqueta"));
    OpcoesRender opcoes;
    opcoes.pontosPorMm = pontosPorMm(resolucao);
    // Runs before any widget is built, because the spin box range, the lists, the notices and the
    // enabled state of the save buttons are all read from programa_.
    programa_ = renderizarZpl(programa, opcoes);

    auto* corpo = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    edtEtiqueta = new QSpinBox(this);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    // The range is 1 to 1 when there are no labels, so the value never drops to 0; mostrarEtiqueta
    // tests for the empty case before it uses the value as an index.
    edtEtiqueta->setRange(1, std::max<int>(1, static_cast<int>(programa_.etiquetas.size())));
    edtEtiqueta->setPrefix(tr("Etiqueta "));
    edtEtiqueta->setSuffix(tr(" de %1").arg(programa_.etiquetas.size()));
    edtEtiqueta->setVisible(programa_.etiquetas.size() > 1);
    lblTamanho = new QLabel(this);
    lblTamanho->setObjectName(QStringLiteral("lblTamanho"));
    B_MenosZoom = new QToolButton(this);
    B_MenosZoom->setObjectName(QStringLiteral("B_MenosZoom"));
    B_MenosZoom->setText(QStringLiteral("-"));
    B_MaisZoom = new QToolButton(this);
    B_MaisZoom->setObjectName(QStringLiteral("B_MaisZoom"));
    B_MaisZoom->setText(QStringLiteral("+"));
    lblZoom = new QLabel(this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    topo->addWidget(edtEtiqueta);
    topo->addWidget(lblTamanho, 1);
    topo->addWidget(B_MenosZoom);
    topo->addWidget(lblZoom);
    topo->addWidget(B_MaisZoom);
    corpo->addLayout(topo);
    lblLimite = new QLabel(this);
    lblLimite->setObjectName(QStringLiteral("lblLimite"));
    lblLimite->setWordWrap(true);
    lblLimite->setStyleSheet(QStringLiteral("color: #b00000"));
    if (!programa_.limite.isEmpty()) {
        // tr() itself puts programa_.formatos in place of %n; the arg() calls then fill %1 with
        // the limit and %2 with the number of labels drawn.
        lblLimite->setText(tr("A visualização não desenhou o programa inteiro (%1): %2 de %n formato(s) "
                              "desenhado(s); o resto está em \"Não desenhado\".",
                              nullptr, programa_.formatos)
                               .arg(programa_.limite)
                               .arg(programa_.etiquetas.size()));
    }
    lblLimite->setVisible(!programa_.limite.isEmpty());
    corpo->addWidget(lblLimite);

    auto* meio = new QHBoxLayout;
    scrEtiqueta = new QScrollArea(this);
    scrEtiqueta->setObjectName(QStringLiteral("scrEtiqueta"));
    scrEtiqueta->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget() below hands its ownership to the scroll area.
    imgEtiqueta = new QLabel;
    imgEtiqueta->setObjectName(QStringLiteral("imgEtiqueta"));
    scrEtiqueta->setWidget(imgEtiqueta);
    scrEtiqueta->setAlignment(Qt::AlignCenter);
    meio->addWidget(scrEtiqueta, 2);
    auto* lista = new QVBoxLayout;
    auto* lblNao = new QLabel(tr("Não desenhado"), this);
    lstNaoDesenhados = new QListWidget(this);
    lstNaoDesenhados->setObjectName(QStringLiteral("lstNaoDesenhados"));
    const QStringList nao = programa_.todosNaoDesenhados();
    // An empty result shows one line saying that all was drawn, so this list stays visible, unlike
    // the GS1 and no-effect lists, which are hidden with their captions.
    lstNaoDesenhados->addItems(nao.isEmpty() ? QStringList{tr("Tudo foi desenhado.")} : nao);
    // What the GS1 check found comes first: a carton code a retailer would refuse.
    const QStringList gs1 = programa_.todosProblemasGs1();
    lblGs1 = new QLabel(tr("Problemas nos códigos GS1"), this);
    lblGs1->setObjectName(QStringLiteral("lblGs1"));
    lblGs1->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lstGs1 = new QListWidget(this);
    lstGs1->setObjectName(QStringLiteral("lstGs1"));
    lstGs1->setWordWrap(true);
    lstGs1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstGs1->addItems(gs1);
    lblGs1->setVisible(!gs1.isEmpty());
    lstGs1->setVisible(!gs1.isEmpty());
    lista->addWidget(lblGs1);
    lista->addWidget(lstGs1, 1);
    lista->addWidget(lblNao);
    lista->addWidget(lstNaoDesenhados, 1);
    const QStringList sem = programa_.todosSemEfeito();
    lblSemEfeito = new QLabel(tr("Configurações sem efeito no desenho"), this);
    lstSemEfeito = new QListWidget(this);
    lstSemEfeito->setObjectName(QStringLiteral("lstSemEfeito"));
    lstSemEfeito->addItems(sem);
    lblSemEfeito->setVisible(!sem.isEmpty());
    lstSemEfeito->setVisible(!sem.isEmpty());
    lista->addWidget(lblSemEfeito);
    lista->addWidget(lstSemEfeito);
    meio->addLayout(lista, 1);
    corpo->addLayout(meio, 1);

    lblSalvo = new QLabel(this);
    lblSalvo->setObjectName(QStringLiteral("lblSalvo"));
    lblSalvo->setWordWrap(true);
    lblSalvo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblSalvo->setVisible(false);
    corpo->addWidget(lblSalvo);

    auto* botoes = new QHBoxLayout;
    B_SalvarPdf = new QPushButton(tr("Salvar PDF"), this);
    B_SalvarPdf->setObjectName(QStringLiteral("B_SalvarPdf"));
    B_SalvarPng = new QPushButton(tr("Salvar PNG"), this);
    B_SalvarPng->setObjectName(QStringLiteral("B_SalvarPng"));
    B_Fechar = new QPushButton(tr("Fechar"), this);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    B_SalvarPdf->setEnabled(!programa_.etiquetas.empty());
    B_SalvarPng->setEnabled(!programa_.etiquetas.empty());
    botoes->addStretch(1);
    botoes->addWidget(B_SalvarPdf);
    botoes->addWidget(B_SalvarPng);
    botoes->addWidget(B_Fechar);
    corpo->addLayout(botoes);

    ui::connectHandler(B_SalvarPdf, &QPushButton::clicked, this, &TF_VisualizaEtiqueta::B_SalvarPdfClick);
    ui::connectHandler(B_SalvarPng, &QPushButton::clicked, this, &TF_VisualizaEtiqueta::B_SalvarPngClick);
    ui::connectHandler(B_MaisZoom, &QToolButton::clicked, this, &TF_VisualizaEtiqueta::B_MaisZoomClick);
    ui::connectHandler(B_MenosZoom, &QToolButton::clicked, this, &TF_VisualizaEtiqueta::B_MenosZoomClick);
    // Connected only now: setRange() above moves the value from 0 to 1 and would have called
    // mostrarEtiqueta while the labels it writes to were still null.
    ui::connectHandler(edtEtiqueta, &QSpinBox::valueChanged, this, &TF_VisualizaEtiqueta::mostrarEtiqueta);
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The suggested name is placed in the home folder. The handlers call this member at click
    // time, so a replacement set after construction takes effect; a cancelled dialog gives an
    // empty path.
    escolherArquivo = [this](const QString& tituloDialogo, const QString& filtro, const QString& nome) {
        return QFileDialog::getSaveFileName(this, tituloDialogo, QDir::home().filePath(nome), filtro);
    };
    setWindowTitle(titulo_.isEmpty() ? tr("Visualizar Etiqueta")
                                     : tr("Visualizar Etiqueta - %1").arg(titulo_));
    resize(900, 560);
    // The first drawing needs its own call, since the spin box got its value before the signal was
    // connected.
    mostrarEtiqueta();
}

// Redraws the caption and picture from the current spin box value and zoom_; whoever changes zoom_
// must call it afterwards.
void TF_VisualizaEtiqueta::mostrarEtiqueta() {
    lblZoom->setText(QStringLiteral("%1%").arg(zoom_));
    if (programa_.etiquetas.empty()) {
        lblTamanho->setText(tr("O programa não tem etiquetas (^XA...^XZ)."));
        imgEtiqueta->clear();
        return;
    }
    // The spin box counts from 1 and the vector from 0: label 3 is etiquetas[2].
    const EtiquetaRenderizada& e = programa_.etiquetas[static_cast<std::size_t>(edtEtiqueta->value() - 1)];
    lblTamanho->setText(
        tr("%1 x %2 mm, %3 pontos/mm, %n cópia(s)", nullptr, e.copias)
            .arg(QLocale().toString(e.larguraMm(), 'f', 1), QLocale().toString(e.comprimentoMm(), 'f', 1))
            .arg(e.pontosPorMm));
    // Percent of the picture's dots, multiplied before dividing: 800 x 400 dots at 75% give 600 x
    // 300 pixels.
    const QSize tamanho = e.imagem.size() * zoom_ / 100;
    // Below 100% several dots share a pixel, so they are blended; from 100% up the fast mode keeps
    // dot edges sharp, and at 200% each dot is a 2 x 2 square.
    imgEtiqueta->setPixmap(QPixmap::fromImage(e.imagem.scaled(
        tamanho, Qt::KeepAspectRatio, zoom_ < 100 ? Qt::SmoothTransformation : Qt::FastTransformation)));
    // The scroll area does not resize its widget by default, so the label must take the new size
    // here for the scroll bars to match the zoom.
    imgEtiqueta->resize(tamanho);
}

// Goes to the next step up, 100 to 150 for instance; at 400 no entry is larger and the zoom stays.
void TF_VisualizaEtiqueta::B_MaisZoomClick() {
    for (int z : kZooms) {
        if (z > zoom_) {
            zoom_ = z;
            break;
        }
    }
    mostrarEtiqueta();
}

// Goes to the next step down, 100 to 75 for instance; at 25 the zoom stays.
void TF_VisualizaEtiqueta::B_MenosZoomClick() {
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it) {
        if (*it < zoom_) {
            zoom_ = *it;
            break;
        }
    }
    mostrarEtiqueta();
}

// Builds a file name from the title, with "etiqueta" when it is empty. Anything but letters,
// digits, '-' and '_' becomes '_', so "Caixa 12/A" gives "Caixa_12_A.pdf"; a '/' left in would
// read as a folder once joined to the home path.
QString TF_VisualizaEtiqueta::sugestao(const char* extensao) const {
    QString nome = titulo_.isEmpty() ? QStringLiteral("etiqueta") : titulo_;
    for (QChar& c : nome) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_') {
            c = u'_';
        }
    }
    return nome + QLatin1Char('.') + QLatin1String(extensao);
}

// Passes the whole programa_, not just the label on show; the zoom has no part in what is saved.
void TF_VisualizaEtiqueta::B_SalvarPdfClick() {
    const QString caminho = escolherArquivo(tr("Salvar PDF"), tr("PDF (*.pdf)"), sugestao("pdf"));
    if (caminho.isEmpty()) {
        return;
    }
    QString erro;
    if (!salvarPdf(programa_, caminho, &erro)) {
        // Cleared before the message opens, so the path of an earlier save does not stand beside
        // the error.
        mostrarSalvo({});
        ui::messageDlg(erro, ui::MsgIcon::Error);
        return;
    }
    mostrarSalvo(
        tr("PDF gravado em \"%1\".").arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath())));
}

// Works like the PDF save, except that one save may write several files, whose paths come back in
// gravados.
void TF_VisualizaEtiqueta::B_SalvarPngClick() {
    const QString caminho = escolherArquivo(tr("Salvar PNG"), tr("PNG (*.png)"), sugestao("png"));
    if (caminho.isEmpty()) {
        return;
    }
    QString erro;
    QStringList gravados;
    if (!salvarPng(programa_, caminho, &erro, &gravados)) {
        mostrarSalvo({});
        ui::messageDlg(erro, ui::MsgIcon::Error);
        return;
    }
    for (QString& g : gravados) {
        g = QDir::toNativeSeparators(QFileInfo(g).absoluteFilePath());
    }
    // A successful save must leave at least one path in gravados, since constFirst() needs an
    // element. The first and last paths go in through a single arg() call, so a "%2" inside the
    // first path is not taken for a placeholder.
    mostrarSalvo(gravados.size() == 1
                     ? tr("PNG gravado em \"%1\".").arg(gravados.constFirst())
                     : tr("%n arquivo(s) PNG gravado(s), de \"%1\" a \"%2\".", nullptr, int(gravados.size()))
                           .arg(gravados.constFirst(), gravados.constLast()));
}

// An empty text hides the line as well as clearing it, which is how the handlers report a failure.
void TF_VisualizaEtiqueta::mostrarSalvo(const QString& texto) {
    // A failed save clears the line: it never tells of a file this save did not write.
    lblSalvo->setText(texto);
    lblSalvo->setVisible(!texto.isEmpty());
}

void registerScreens() {
    // An argument left out arrives as an empty string: without TITULO the caption has no detail
    // and the suggested file name is "etiqueta". The caller receives ownership of the dialog.
    frame::registerScreen(QStringLiteral("VisualizarEtiqueta"), [](QWidget* parent, const QVariantMap& args) {
        return std::unique_ptr<QWidget>(
            new TF_VisualizaEtiqueta(parent, args.value(QStringLiteral("PROGRAMA")).toString(),
                                     args.value(QStringLiteral("RESOLUCAO")).toString(),
                                     args.value(QStringLiteral("TITULO")).toString()));
    });
}

}  // namespace velta::label_preview
