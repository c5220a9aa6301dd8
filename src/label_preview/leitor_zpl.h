#pragma once
// The reader of label programs: a program (ZPL) read command by command into its label formats,
// each the elements its fields place (ElementoDesenhado: where, with which data) and the
// primitives that paint them, with the notes of what is not drawn and why. The printer's settings
// carry from one format to the next as the printer keeps them; the bounds of what one program may
// cost are kept here. Each finished format goes to the painter given, so a program of many formats
// holds one format's primitives at a time.

#include "label_preview/fonte_zpl.h"
#include "label_preview/modelo_etiqueta.h"
#include "label_preview/opcoes_render.h"
#include "label_preview/primitivas.h"
#include "label_preview/simbolo.h"

#include <QChar>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <vector>

namespace velta::label_preview {

// Limits that keep a malformed program from asking for unbounded work or memory (the program's
// own bounds are in opcoes_render.h).
inline constexpr int kMaxDimensao = 8000;     // dots, a field block's width
inline constexpr int kMaxAlturaFonte = 2000;  // dots
inline constexpr int kMaxLinhasBloco = 200;   // ^FB lines
inline constexpr int kMaxGraficos = 64;       // ~DG stored graphics

// The field being read, from its origin to ^FS: where, how, and its data.
struct Campo {
    int x = 0, y = 0;
    bool ft = false;
    QChar orientacao;  // null: the ^FW default
    bool temFonte = false;
    Fonte fonte;
    bool bloco = false;
    int blocoLargura = 0, blocoLinhas = 1, blocoEspaco = 0, blocoRecuo = 0;
    QChar blocoJustifica = u'L';
    bool reverso = false;
    bool hex = false;
    QChar escape = u'_';
    QString tipo;  // "" text; a barcode ("BC"...) or graphic ("GB"...) command
    QStringList parametros;
    bool temDados = false;
    QString dados;
};

class LeitorZpl {
  public:
    // Paints a finished format: its size in dots, its primitives, turned half round or not (^PO);
    // a null picture when memory runs out.
    using Pintor =
        std::function<QImage(int largura, int comprimento, std::vector<Primitiva> primitivas, bool girada)>;

    LeitorZpl(const OpcoesRender& op, Pintor pintor);
    ProgramaRenderizado ler(const QString& programa);

  private:
    // A list of notes stops at kMaxNotas; its last line says how many more there were.
    static void anotar(QStringList& lista, int& alem, const QString& texto);
    static void fecharNotas(QStringList& lista, int& alem);
    // What a count bound left out: one note with how many, and the program's notice.
    void alemDoLimite(QStringList& lista, int& alem, int maximo, const QString& oQue,
                      const QString& limiteDe);
    void limite(const QString& texto);
    void nota(const QString& texto);
    // A setting read that leaves no mark on the picture.
    void semEfeito(const QString& comando);
    // A parameter as a whole number; the default when missing or not a number. Text after a
    // number is listed and the number kept, as the printer reads it.
    int inteiro(const QStringList& p, int i, int padrao);
    void naoDesenhado(QChar pre, const QString& codigo, const QString& motivo);
    QStringList dividir(const QString& p) const;
    void comando(bool tilde, const QString& codigo, const QString& p);
    void inicioFormato();
    void fimFormato();
    // A format read (its settings stay) but not drawn: nothing of it is kept.
    void descartarFormato();
    // Field data as printed: ^FH escapes read as bytes, runs of them decoded by the ^CI set
    // (28: UTF-8; others as Latin-1); characters outside escapes stay as they are.
    QString textoCampo(const Campo& c) const;
    // An element of the format and what paints it, in the element's frame tr.
    ElementoDesenhado* registrar(const QString& comando, const QTransform& tr, const QRectF& caixa,
                                 const QString& dados, decltype(Primitiva::conteudo) conteudo, bool reverso);
    // Where a following ^FT without coordinates goes: the end of this field along its writing
    // direction, before ^LH.
    void depoisDoCampo(const QTransform& tr, qreal w, qreal base);
    QColor tinta(bool reverso) const;
    // The field ends (^FS, or the next origin or the end of the format): its element.
    void fimCampo();
    // The GS1 check of the format's GS1 symbols, before they are painted.
    void verificarGs1DoFormato();

    // Graphic, image and text fields (leitor_campos.cpp).
    void grafico(const Campo& c);
    void guardarGrafico(const QString& p);
    void imagem(const Campo& c);
    FaceTexto face(const Campo& c, QString* nota) const;
    void texto(const Campo& c);

    // Barcode fields (leitor_barras.cpp).
    void codigoBarras(const Campo& c);
    // ^BX with quality 200: square unless the aspect ratio asks for a rectangle, the rows and
    // columns the command forces, and the escapes of the field data (escape character g, "~" by
    // default): g1 FNC1 (first: a GS1 symbol), gdNNN a byte by its decimal value, g and a letter
    // a control character, gg the escape character itself.
    Simbolo dataMatrix(const Campo& c, const QString& dados, bool ecc200, QString& colchetes);

    OpcoesRender op_;
    QString cmd_;     // the command being read, for notes
    QPoint origem_;   // the origin of the field being drawn
    int campos_ = 0;  // fields of the format
    int proximoX_ = 0, proximoY_ = 0;
    qint64 pontosPrograma_ = 0, bytesGraficos_ = 0;
    int formatosAlem_ = 0, elementosAlem_ = 0;
    int notasAlem_ = 0, notasEtiquetaAlem_ = 0, semEfeitoAlem_ = 0, semEfeitoEtiquetaAlem_ = 0;
    ProgramaRenderizado saida_;
    EtiquetaRenderizada etiqueta_;
    std::vector<Primitiva> primitivas_;  // what paints each element, in step with etiqueta_.elementos
    Campo campo_;
    bool emFormato_ = false;
    QChar prefixo_ = u'^', til_ = u'~', delimitador_ = u',';
    // Settings kept from one format to the next, as the printer keeps them.
    int ci_ = 0;
    Fonte cf_;
    QChar fw_ = u'N';
    int lhx_ = 0, lhy_ = 0, ls_ = 0, pw_ = 0, ll_ = 0;
    int byLargura_ = 2;
    double byRazao_ = 3.0;
    int byAltura_ = 10;
    bool lr_ = false;
    bool po_ = false;
    QHash<QString, QImage> graficos_;
    Pintor pintor_;
};

}  // namespace velta::label_preview
