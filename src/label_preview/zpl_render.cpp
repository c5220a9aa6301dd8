#include "label_preview/zpl_render.h"
#include "label_preview/code128.h"
#include "label_preview/colocacao.h"
#include "label_preview/elementos_gs1.h"
#include "label_preview/fonte_zpl.h"
#include "label_preview/grafico_zpl.h"
#include "label_preview/gs1_check.h"
#include "label_preview/pintor_etiqueta.h"
#include "label_preview/primitivas.h"
#include "label_preview/simbolo.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

namespace {

// Limits that keep a malformed program from asking for unbounded work or memory (the program's
// own bounds are in zpl_render.h).
constexpr int kMaxDimensao = 8000;     // dots, a field block's width
constexpr int kMaxAlturaFonte = 2000;  // dots
constexpr int kMaxLinhasBloco = 200;   // ^FB lines
constexpr int kMaxGraficos = 64;       // ~DG stored graphics

int clampi(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

// The number a parameter starts with, as the printer reads it: "28\n" is 28. False when it does
// not start with one; resto tells whether text follows the number.
bool numeroInicial(const QString& p, double& v, bool& resto) {
    const QString t = p.trimmed();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+')) {
        ++fim;
    }
    const qsizetype digitos = fim;
    while (fim < t.size() && (t[fim].isDigit() || t[fim] == u'.')) {
        ++fim;
    }
    if (fim == digitos) {
        return false;
    }
    bool ok = false;
    v = t.left(fim).toDouble(&ok);
    resto = fim < t.size();
    return ok && std::isfinite(v);
}

QChar letra(const QStringList& p, int i, QChar padrao) {
    if (i >= p.size() || p[i].trimmed().isEmpty()) {
        return padrao;
    }
    return p[i].trimmed().at(0).toUpper();
}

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

class Renderizador {
  public:
    explicit Renderizador(const OpcoesRender& op) : op_(op) {
        op_.pontosPorMm = op_.pontosPorMm == 12 || op_.pontosPorMm == 24 ? op_.pontosPorMm : 8;
    }

    ProgramaRenderizado executar(const QString& programa) {
        qsizetype i = 0;
        const qsizetype n = programa.size();
        while (i < n) {
            const QChar c = programa[i];
            if (c != prefixo_ && c != til_) {
                qsizetype fim = i;
                while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
                    ++fim;
                }
                const QString solto = programa.mid(i, fim - i).trimmed();
                if (!solto.isEmpty()) {
                    nota(QStringLiteral("texto fora de um comando: \"") + solto.left(30) + u'"');
                }
                i = fim;
                continue;
            }
            if (i + 2 >= n) {
                nota(QStringLiteral("comando incompleto no fim do programa"));
                break;
            }
            const bool tilde = c == til_;
            QString codigo = programa.mid(i + 1, 2).toUpper();
            qsizetype inicio = i + 3;
            // ^CC, ^CT and ^CD take their one character even when it is a prefix.
            if (codigo == QLatin1String("CC") || codigo == QLatin1String("CT") ||
                codigo == QLatin1String("CD")) {
                if (inicio < n) {
                    const QChar novo = programa[inicio];
                    if (codigo == QLatin1String("CC")) {
                        prefixo_ = novo;
                    } else if (codigo == QLatin1String("CT")) {
                        til_ = novo;
                    } else {
                        delimitador_ = novo;
                    }
                    ++inicio;
                }
                i = inicio;
                continue;
            }
            qsizetype fim = inicio;
            while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
                ++fim;
            }
            QString parametros = programa.mid(inicio, fim - inicio);
            parametros.remove(u'\r').remove(u'\n');
            comando(tilde, codigo, parametros);
            i = fim;
        }
        if (emFormato_) {
            nota(QStringLiteral("^XA sem ^XZ: o último formato foi desenhado mesmo assim"));
            fimFormato();
        }
        alemDoLimite(saida_.naoDesenhados, formatosAlem_, kMaxEtiquetas, QStringLiteral("formato(s)"),
                     QStringLiteral("etiquetas por programa"));
        fecharNotas(saida_.naoDesenhados, notasAlem_);
        fecharNotas(saida_.semEfeito, semEfeitoAlem_);
        return std::move(saida_);
    }

  private:
    // A list of notes stops at kMaxNotas; its last line says how many more there were.
    static void anotar(QStringList& lista, int& alem, const QString& texto) {
        if (lista.size() < kMaxNotas) {
            lista << texto;
        } else {
            ++alem;
        }
    }
    static void fecharNotas(QStringList& lista, int& alem) {
        if (alem > 0) {
            lista << QStringLiteral("... e mais %1").arg(alem);
            alem = 0;
        }
    }
    // What a count bound left out: one note with how many, and the program's notice.
    void alemDoLimite(QStringList& lista, int& alem, int maximo, const QString& oQue,
                      const QString& limiteDe) {
        if (alem > 0) {
            limite(QStringLiteral("limite de %1 ").arg(maximo) + limiteDe);
            lista << QStringLiteral("%1 %2 além dos %3 primeiros não desenhado(s): limite de %4")
                         .arg(alem)
                         .arg(oQue)
                         .arg(maximo)
                         .arg(limiteDe);
            alem = 0;
        }
    }
    void limite(const QString& texto) {
        if (saida_.limite.isEmpty()) {
            saida_.limite = texto;
        }
    }
    void nota(const QString& texto) {
        if (emFormato_) {
            anotar(etiqueta_.naoDesenhados, notasEtiquetaAlem_, texto);
        } else {
            anotar(saida_.naoDesenhados, notasAlem_, texto);
        }
    }
    // A setting read that leaves no mark on the picture.
    void semEfeito(const QString& comando) {
        QStringList& lista = emFormato_ ? etiqueta_.semEfeito : saida_.semEfeito;
        int& alem = emFormato_ ? semEfeitoEtiquetaAlem_ : semEfeitoAlem_;
        if (!lista.contains(comando)) {
            anotar(lista, alem, comando);
        }
    }
    // A parameter as a whole number; the default when missing or not a number. Text after a
    // number is listed and the number kept, as the printer reads it.
    int inteiro(const QStringList& p, int i, int padrao) {
        if (i >= p.size() || p[i].trimmed().isEmpty()) {
            return padrao;
        }
        double v = 0;
        bool resto = false;
        if (!numeroInicial(p[i], v, resto)) {
            nota(cmd_ + QStringLiteral(": parâmetro \"") + p[i].trimmed().left(20) +
                 QStringLiteral("\" não é um número: lido como ausente"));
            return padrao;
        }
        if (resto) {
            nota(cmd_ + QStringLiteral(": parâmetro \"") + p[i].trimmed().left(20) +
                 QStringLiteral("\" lido como %1").arg(static_cast<long long>(v)));
        }
        return static_cast<int>(std::clamp(v, -1e6, 1e6));
    }
    void naoDesenhado(QChar pre, const QString& codigo, const QString& motivo) {
        nota(pre + codigo + QStringLiteral(": ") + motivo);
    }

    QStringList dividir(const QString& p) const { return p.split(delimitador_); }

    void comando(bool tilde, const QString& codigo, const QString& p) {
        const QChar pre = tilde ? u'~' : u'^';
        cmd_ = pre + codigo;
        if (tilde) {
            if (codigo == QLatin1String("DG")) {
                guardarGrafico(p);
            } else if (codigo == QLatin1String("SD") || codigo == QLatin1String("TA") ||
                       codigo == QLatin1String("JS") || codigo == QLatin1String("JA") ||
                       codigo == QLatin1String("JO") || codigo == QLatin1String("JC") ||
                       codigo == QLatin1String("JD") || codigo == QLatin1String("JE") ||
                       codigo == QLatin1String("PS") || codigo == QLatin1String("HS")) {
                // darkness, tear-off, backfeed, cancel, status: nothing on the picture
                semEfeito(cmd_);
            } else {
                naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
            }
            return;
        }
        if (codigo == QLatin1String("XA")) {
            if (emFormato_) {
                // The format already open goes on: its fields are not lost to an empty picture.
                nota(QStringLiteral("^XA dentro de um formato: ignorado, o formato continua"));
                return;
            }
            inicioFormato();
            return;
        }
        if (!emFormato_) {
            if (codigo == QLatin1String("XZ")) {
                nota(QStringLiteral("^XZ sem ^XA"));
            } else if (codigo != QLatin1String("FX")) {
                naoDesenhado(pre, codigo, QStringLiteral("fora de um formato ^XA...^XZ"));
            }
            return;
        }
        const QStringList a = dividir(p);
        if (codigo == QLatin1String("XZ")) {
            fimFormato();
        } else if (codigo == QLatin1String("FO") || codigo == QLatin1String("FT")) {
            if (campo_.temDados || !campo_.tipo.isEmpty()) {
                // A field not closed by ^FS: drawn where it was, and said so.
                nota(cmd_ + QStringLiteral(": campo anterior sem ^FS, fechado aqui"));
                fimCampo();
                cmd_ = pre + codigo;
            }
            campo_.ft = codigo == QLatin1String("FT");
            // ^FT without a coordinate: after the last field, as the printer places it.
            const bool ft = campo_.ft;
            campo_.x = clampi(inteiro(a, 0, ft ? proximoX_ : 0), -32000, 32000);
            campo_.y = clampi(inteiro(a, 1, ft ? proximoY_ : 0), -32000, 32000);
            if (inteiro(a, 2, 0) == 1) {
                naoDesenhado(pre, codigo, QStringLiteral("justificação à direita desenhada à esquerda"));
            }
        } else if (codigo == QLatin1String("FD") || codigo == QLatin1String("FV")) {
            campo_.temDados = true;
            campo_.dados += p;
        } else if (codigo == QLatin1String("FS")) {
            fimCampo();
        } else if (codigo == QLatin1String("FH")) {
            campo_.hex = true;
            campo_.escape = p.isEmpty() ? QChar(u'_') : p[0];
        } else if (codigo == QLatin1String("FR")) {
            campo_.reverso = true;
        } else if (codigo == QLatin1String("FB")) {
            campo_.bloco = true;
            campo_.blocoLargura = clampi(inteiro(a, 0, 0), 0, kMaxDimensao);
            campo_.blocoLinhas = clampi(inteiro(a, 1, 1), 1, kMaxLinhasBloco);
            campo_.blocoEspaco = clampi(inteiro(a, 2, 0), -9999, 9999);
            campo_.blocoJustifica = letra(a, 3, u'L');
            campo_.blocoRecuo = clampi(inteiro(a, 4, 0), 0, 9999);
        } else if (codigo == QLatin1String("FX")) {
            // comment
        } else if (codigo == QLatin1String("FW")) {
            // Without a parameter ^FW changes nothing.
            const QChar o = letra(a, 0, QChar());
            fw_ = orientacaoValida(o) ? o : fw_;
        } else if (codigo == QLatin1String("CF")) {
            if (!a.value(0).trimmed().isEmpty()) {
                cf_.nome = a[0].trimmed().at(0).toUpper();
            }
            const bool temAltura = !a.value(1).trimmed().isEmpty();
            const bool temLargura = !a.value(2).trimmed().isEmpty();
            cf_.altura = clampi(inteiro(a, 1, cf_.altura), 0, kMaxAlturaFonte);
            cf_.largura = clampi(inteiro(a, 2, temAltura ? 0 : cf_.largura), 0, kMaxAlturaFonte);
            if (!temAltura && temLargura) {
                cf_.altura = cf_.largura;  // a size by width only: the height follows it
                cf_.soLargura = true;
            } else if (temAltura) {
                cf_.soLargura = false;
            }
        } else if (codigo.at(0) == u'A' && codigo != QLatin1String("A@")) {
            campo_.temFonte = true;
            campo_.fonte.nome = codigo.at(1);
            const QChar o = letra(a, 0, QChar());
            if (orientacaoValida(o)) {
                campo_.orientacao = o;
            }
            campo_.fonte.altura = clampi(inteiro(a, 1, 0), 0, kMaxAlturaFonte);
            campo_.fonte.largura = clampi(inteiro(a, 2, 0), 0, kMaxAlturaFonte);
            if (campo_.fonte.altura == 0 && campo_.fonte.largura > 0) {
                campo_.fonte.altura = campo_.fonte.largura;  // by width only: the height follows it
                campo_.fonte.soLargura = true;
            }
        } else if (codigo == QLatin1String("CI")) {
            ci_ = inteiro(a, 0, 0);
            if (ci_ != 0 && ci_ != 28) {
                naoDesenhado(
                    pre, codigo,
                    QStringLiteral("conjunto ") + QString::number(ci_) + QStringLiteral(" lido como 0"));
            }
        } else if (codigo == QLatin1String("LH")) {
            lhx_ = clampi(inteiro(a, 0, 0), -32000, 32000);
            lhy_ = clampi(inteiro(a, 1, 0), -32000, 32000);
        } else if (codigo == QLatin1String("LS")) {
            ls_ = clampi(inteiro(a, 0, 0), -9999, 9999);
        } else if (codigo == QLatin1String("PW")) {
            pw_ = inteiro(a, 0, 0);
        } else if (codigo == QLatin1String("LL")) {
            ll_ = inteiro(a, 0, 0);
        } else if (codigo == QLatin1String("PQ")) {
            etiqueta_.copias = std::max(1, inteiro(a, 0, 1));
        } else if (codigo == QLatin1String("PO")) {
            po_ = letra(a, 0, u'N') == u'I';
        } else if (codigo == QLatin1String("LR")) {
            lr_ = letra(a, 0, u'N') == u'Y';
        } else if (codigo == QLatin1String("BY")) {
            byLargura_ = clampi(inteiro(a, 0, byLargura_), 1, 10);
            bool ok = false;
            const double r = a.value(1).toDouble(&ok);
            byRazao_ = ok && r >= 2.0 && r <= 3.0 ? r : byRazao_;
            byAltura_ = clampi(inteiro(a, 2, byAltura_), 1, 32000);
        } else if (codigo == QLatin1String("BC") || codigo == QLatin1String("BE") ||
                   codigo == QLatin1String("B2") || codigo == QLatin1String("B3") ||
                   codigo == QLatin1String("BQ") || codigo == QLatin1String("BX") ||
                   codigo == QLatin1String("GB") || codigo == QLatin1String("GC") ||
                   codigo == QLatin1String("GD") || codigo == QLatin1String("GE") ||
                   codigo == QLatin1String("GF") || codigo == QLatin1String("XG") ||
                   codigo == QLatin1String("IM")) {
            if (!campo_.tipo.isEmpty()) {
                nota(cmd_ + QStringLiteral(": o campo já tinha ^") + campo_.tipo +
                     QStringLiteral(", que não é desenhado (falta ^FS)"));
            }
            campo_.tipo = codigo;
            campo_.parametros = codigo == QLatin1String("GF") ? QStringList{p} : a;
            if (codigo.at(0) == u'B') {
                const QChar o = letra(a, 0, QChar());
                if (orientacaoValida(o)) {
                    campo_.orientacao = o;
                }
            }
        } else if (codigo == QLatin1String("MU")) {
            // Units: in dots nothing changes; other units are not converted.
            if (letra(a, 0, u'D') == u'D') {
                semEfeito(cmd_);
            } else {
                naoDesenhado(pre, codigo,
                             QStringLiteral("unidades ") + letra(a, 0, u'D') +
                                 QStringLiteral(" não convertidas: medidas lidas em pontos"));
            }
        } else if (codigo == QLatin1String("PR") || codigo == QLatin1String("MD") ||
                   codigo == QLatin1String("MM") || codigo == QLatin1String("MN") ||
                   codigo == QLatin1String("MT") || codigo == QLatin1String("JU") ||
                   codigo == QLatin1String("PM") || codigo == QLatin1String("MF") ||
                   codigo == QLatin1String("JM") || codigo == QLatin1String("MC") ||
                   codigo == QLatin1String("CV") || codigo == QLatin1String("DN") ||
                   codigo == QLatin1String("XB") || codigo == QLatin1String("ID") ||
                   codigo == QLatin1String("SZ") || codigo == QLatin1String("PF") ||
                   codigo == QLatin1String("JZ") || codigo == QLatin1String("KL") ||
                   codigo == QLatin1String("MP") || codigo == QLatin1String("JJ")) {
            // print rate, darkness, media, memory and host settings: nothing on the picture
            semEfeito(cmd_);
        } else if (codigo.at(0) == u'B') {
            campo_.tipo = codigo;  // a barcode kind not drawn: its field is listed at ^FS
            campo_.parametros = a;
        } else {
            naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
        }
    }

    void inicioFormato() {
        emFormato_ = true;
        ++saida_.formatos;
        etiqueta_ = EtiquetaRenderizada{};
        etiqueta_.pontosPorMm = op_.pontosPorMm;
        primitivas_.clear();
        campo_ = Campo{};
        po_ = false;
        campos_ = 0;
        proximoX_ = proximoY_ = 0;
    }

    void fimFormato() {
        if (campo_.temDados || !campo_.tipo.isEmpty()) {
            nota(QStringLiteral("campo sem ^FS no fim do formato: desenhado mesmo assim"));
            fimCampo();
        }
        fecharNotas(etiqueta_.naoDesenhados, notasEtiquetaAlem_);
        fecharNotas(etiqueta_.semEfeito, semEfeitoEtiquetaAlem_);
        alemDoLimite(etiqueta_.naoDesenhados, elementosAlem_, kMaxElementos, QStringLiteral("campo(s)"),
                     QStringLiteral("campos por etiqueta"));
        emFormato_ = false;
        const int numero = saida_.formatos;
        if (saida_.etiquetas.size() >= static_cast<std::size_t>(kMaxEtiquetas)) {
            ++formatosAlem_;
            descartarFormato();
            return;
        }
        if (campos_ == 0) {
            // A format without fields prints no label: its settings stay for the next one.
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 sem campos: nenhuma etiqueta").arg(numero));
            for (const QString& n : std::as_const(etiqueta_.naoDesenhados)) {
                anotar(saida_.naoDesenhados, notasAlem_, QStringLiteral("formato %1: ").arg(numero) + n);
            }
            for (const QString& n : std::as_const(etiqueta_.semEfeito)) {
                if (!saida_.semEfeito.contains(n)) {
                    anotar(saida_.semEfeito, semEfeitoAlem_, n);
                }
            }
            descartarFormato();
            return;
        }
        const int ppm = op_.pontosPorMm;
        int largura = pw_ > 0 ? pw_ : static_cast<int>(std::lround(op_.larguraPadraoMm * ppm));
        int fundo = 0;
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            fundo = std::max(fundo, e.area.bottom() + 1);
        }
        int comprimento = ll_;
        if (comprimento <= 0) {
            const int minimo = static_cast<int>(std::lround(op_.comprimentoMinimoMm * ppm));
            const int mm = (fundo + 2 * ppm + ppm - 1) / ppm;
            comprimento = std::max(minimo, mm * ppm);
        }
        // The printer's own limits: the widest head and the longest label; then the dots one
        // label may take.
        const int maxLargura = static_cast<int>(kMaxLarguraMm * ppm);
        const int maxComprimento = static_cast<int>(kMaxComprimentoMm * ppm);
        if (largura > maxLargura || comprimento > maxComprimento) {
            limite(QStringLiteral("etiqueta além da maior que uma impressora imprime"));
            etiqueta_.naoDesenhados << QStringLiteral(
                                           "etiqueta de %1 x %2 pontos passa da maior que uma "
                                           "impressora imprime (%3 x %4 mm): cortada")
                                           .arg(largura)
                                           .arg(comprimento)
                                           .arg(kMaxLarguraMm)
                                           .arg(kMaxComprimentoMm);
        }
        largura = clampi(largura, 1, maxLargura);
        comprimento = clampi(comprimento, 1, maxComprimento);
        if (qint64(largura) * comprimento > kMaxPontosEtiqueta) {
            limite(QStringLiteral("limite de %1 milhões de pontos por etiqueta")
                       .arg(kMaxPontosEtiqueta / 1'000'000));
            const int cabe = static_cast<int>(kMaxPontosEtiqueta / largura);
            etiqueta_.naoDesenhados << QStringLiteral(
                                           "etiqueta de %1 x %2 pontos passa de %3 milhões de pontos: "
                                           "desenhada até o ponto %4 do comprimento")
                                           .arg(largura)
                                           .arg(comprimento)
                                           .arg(kMaxPontosEtiqueta / 1'000'000)
                                           .arg(cabe);
            comprimento = cabe;
        }
        if (pontosPrograma_ + qint64(largura) * comprimento > kMaxPontosPrograma) {
            limite(QStringLiteral("limite de %1 milhões de pontos por programa")
                       .arg(kMaxPontosPrograma / 1'000'000));
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 não desenhado: o programa passa de %2 milhões de pontos")
                       .arg(numero)
                       .arg(kMaxPontosPrograma / 1'000'000));
            descartarFormato();
            return;
        }
        etiqueta_.larguraPontos = largura;
        etiqueta_.comprimentoPontos = comprimento;
        verificarGs1DoFormato();
        const QRect rotulo(0, 0, largura, comprimento);
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            if (!rotulo.contains(e.area)) {
                etiqueta_.naoDesenhados << u'^' + e.comando +
                                               QStringLiteral(" em %1,%2: em parte fora da etiqueta")
                                                   .arg(e.area.x())
                                                   .arg(e.area.y());
            }
        }
        etiqueta_.imagem = pintarEtiqueta(largura, comprimento, std::move(primitivas_), po_);
        primitivas_.clear();
        if (etiqueta_.imagem.isNull()) {
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 não desenhado: memória insuficiente").arg(numero));
            descartarFormato();
            return;
        }
        pontosPrograma_ += qint64(largura) * comprimento;
        saida_.etiquetas.push_back(std::move(etiqueta_));
        etiqueta_ = EtiquetaRenderizada{};
    }

    // A format read (its settings stay) but not drawn: nothing of it is kept.
    void descartarFormato() {
        primitivas_.clear();
        etiqueta_ = EtiquetaRenderizada{};
    }

    // Field data as printed: ^FH escapes read as bytes, runs of them decoded by the ^CI set
    // (28: UTF-8; others as Latin-1); characters outside escapes stay as they are.
    QString textoCampo(const Campo& c) const {
        if (!c.hex) {
            return c.dados;
        }
        QString out;
        QByteArray bytes;
        auto despeja = [&]() {
            if (!bytes.isEmpty()) {
                out += ci_ == 28 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
                bytes.clear();
            }
        };
        const QString& d = c.dados;
        for (qsizetype i = 0; i < d.size(); ++i) {
            if (d[i] == c.escape && i + 2 < d.size()) {
                bool ok = false;
                const int v = d.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    bytes.append(static_cast<char>(v));
                    i += 2;
                    continue;
                }
            }
            despeja();
            out += d[i];
        }
        despeja();
        return out;
    }

    // An element of the format and what paints it, in the element's frame tr.
    ElementoDesenhado* registrar(const QString& comando, const QTransform& tr, const QRectF& caixa,
                                 const QString& dados, decltype(Primitiva::conteudo) conteudo, bool reverso) {
        if (etiqueta_.elementos.size() >= static_cast<std::size_t>(kMaxElementos)) {
            ++elementosAlem_;
            return nullptr;
        }
        etiqueta_.elementos.push_back({comando, tr.mapRect(caixa).toAlignedRect(), origem_, dados, {}, {}});
        primitivas_.push_back({tr, reverso || lr_, std::move(conteudo)});
        return &etiqueta_.elementos.back();
    }

    // Where a following ^FT without coordinates goes: the end of this field along its writing
    // direction, before ^LH.
    void depoisDoCampo(const QTransform& tr, qreal w, qreal base) {
        const QPointF fim = tr.map(QPointF(w, base));
        proximoX_ = static_cast<int>(std::lround(fim.x())) - lhx_ + ls_;
        proximoY_ = static_cast<int>(std::lround(fim.y())) - lhy_;
    }

    QColor tinta(bool reverso) const { return reverso || lr_ ? QColor(Qt::white) : QColor(Qt::black); }

    void fimCampo() {
        Campo c = std::move(campo_);
        campo_ = Campo{};
        if (c.temDados || !c.tipo.isEmpty()) {
            ++campos_;
        }
        if (!c.tipo.isEmpty()) {
            cmd_ = u'^' + c.tipo;
        }
        c.x += lhx_ - ls_;
        c.y += lhy_;
        origem_ = QPoint(c.x, c.y);
        if (c.orientacao.isNull()) {
            c.orientacao = fw_;
        }
        const QString& t = c.tipo;
        if (t == QLatin1String("GB") || t == QLatin1String("GC") || t == QLatin1String("GD") ||
            t == QLatin1String("GE")) {
            grafico(c);
        } else if (t == QLatin1String("GF") || t == QLatin1String("XG") || t == QLatin1String("IM")) {
            imagem(c);
        } else if (t.startsWith(u'B')) {
            if (!c.temDados) {
                naoDesenhado(u'^', t, QStringLiteral("código de barras sem ^FD"));
            } else {
                codigoBarras(c);
            }
        } else if (c.temDados) {
            texto(c);
        }
    }

    // ---- graphics ---------------------------------------------------------------------------
    void grafico(const Campo& c) {
        const QStringList& a = c.parametros;
        const QString& t = c.tipo;
        const int esp = clampi(inteiro(a, t == QLatin1String("GC") ? 1 : 2, 1), 1, 32000);
        const QChar cor = letra(a, t == QLatin1String("GC") ? 2 : 3, u'B');
        int w = 0, h = 0;
        if (t == QLatin1String("GC")) {
            w = h = clampi(inteiro(a, 0, 3), 3, 4095);
        } else {
            w = clampi(inteiro(a, 0, esp), 1, 32000);
            h = clampi(inteiro(a, 1, esp), 1, 32000);
            w = std::max(w, esp);
            h = std::max(h, esp);
        }
        QPainterPath forma;
        forma.setFillRule(Qt::OddEvenFill);
        if (t == QLatin1String("GB")) {
            const int arred = clampi(inteiro(a, 4, 0), 0, 8);
            const qreal raio = arred * std::min(w, h) / 16.0;
            forma.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
            if (2 * esp < w && 2 * esp < h) {
                const qreal ri = std::max<qreal>(0, raio - esp);
                forma.addRoundedRect(QRectF(esp, esp, w - 2 * esp, h - 2 * esp), ri, ri);
            }
        } else if (t == QLatin1String("GC") || t == QLatin1String("GE")) {
            forma.addEllipse(QRectF(0, 0, w, h));
            if (2 * esp < w && 2 * esp < h) {
                forma.addEllipse(QRectF(esp, esp, w - 2 * esp, h - 2 * esp));
            }
        } else {  // GD
            const bool direita = letra(a, 4, u'R') != u'L';
            QPolygonF pol;
            if (direita) {
                pol << QPointF(0, h) << QPointF(esp, h) << QPointF(w, 0) << QPointF(w - esp, 0);
            } else {
                pol << QPointF(0, 0) << QPointF(esp, 0) << QPointF(w, h) << QPointF(w - esp, h);
            }
            forma.addPolygon(pol);
            forma.closeSubpath();
        }
        QColor cinta = cor == u'W' ? QColor(Qt::white) : QColor(Qt::black);
        if (c.reverso || lr_) {
            cinta = Qt::white;
        }
        const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
        registrar(t, tr, QRectF(0, 0, w, h), QString(), Forma{forma, cinta}, c.reverso);
    }

    void guardarGrafico(const QString& p) {
        const QStringList a = dividir(p);
        if (a.size() < 4) {
            naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("parâmetros incompletos"));
            return;
        }
        QString motivo, aviso;
        const QString dados = QStringList(a.mid(3)).join(delimitador_);
        qint64 restante = kMaxBytesGraficos - bytesGraficos_;
        QImage img = graficoDe(u'A', inteiro(a, 1, 0), inteiro(a, 2, 0), dados, motivo, restante, aviso);
        if (!aviso.isEmpty()) {
            naoDesenhado(u'~', QStringLiteral("DG"), aviso);
        }
        if (img.isNull()) {
            naoDesenhado(u'~', QStringLiteral("DG"), motivo);
            return;
        }
        bytesGraficos_ = kMaxBytesGraficos - restante;
        if (graficos_.size() >= kMaxGraficos && !graficos_.contains(nomeGrafico(a[0]))) {
            naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("gráficos demais"));
            return;
        }
        graficos_.insert(nomeGrafico(a[0]), img);
    }

    void imagem(const Campo& c) {
        QImage img;
        int mx = 1, my = 1;
        if (c.tipo == QLatin1String("GF")) {
            const QStringList a = c.parametros.value(0).split(delimitador_);
            QString motivo, aviso;
            const QString dados = QStringList(a.mid(4)).join(delimitador_);
            qint64 restante = kMaxBytesGraficos - bytesGraficos_;
            img = graficoDe(letra(a, 0, u'A'), inteiro(a, 2, 0), inteiro(a, 3, 0), dados, motivo, restante,
                            aviso);
            bytesGraficos_ = kMaxBytesGraficos - restante;
            if (!aviso.isEmpty()) {
                naoDesenhado(u'^', QStringLiteral("GF"), aviso);
            }
            if (img.isNull()) {
                naoDesenhado(u'^', QStringLiteral("GF"), motivo);
                return;
            }
        } else {
            const QString nome = nomeGrafico(c.parametros.value(0));
            img = graficos_.value(nome);
            if (img.isNull()) {
                naoDesenhado(u'^', c.tipo,
                             QStringLiteral("gráfico ") + nome + QStringLiteral(" não carregado (~DG)"));
                return;
            }
            if (c.tipo == QLatin1String("XG")) {
                mx = clampi(inteiro(c.parametros, 1, 1), 1, 10);
                my = clampi(inteiro(c.parametros, 2, 1), 1, 10);
            }
        }
        const qreal w = img.width() * mx, h = img.height() * my;
        const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
        registrar(c.tipo, tr, QRectF(0, 0, w, h), QString(), PontosBitmap{img, mx, my, tinta(c.reverso)},
                  c.reverso);
    }

    // ---- text -------------------------------------------------------------------------------
    FaceTexto face(const Campo& c, QString* nota) const {
        // ^A without a height takes the ^CF size; a width of 0 follows the height.
        Fonte f = c.temFonte ? c.fonte : cf_;
        if (c.temFonte && f.altura == 0) {
            f.altura = cf_.altura;
            f.largura = f.largura == 0 ? cf_.largura : f.largura;
            f.soLargura = cf_.soLargura;
        }
        return faceTexto(f, nota);
    }

    void texto(const Campo& c) {
        QString notaFonte;
        const FaceTexto f = face(c, &notaFonte);
        if (!notaFonte.isEmpty()) {
            naoDesenhado(u'^', QStringLiteral("A") + (c.temFonte ? c.fonte.nome : cf_.nome), notaFonte);
        }
        const QString conteudo = textoCampo(c);
        const QFontMetricsF m(f.fonte);
        auto largura = [&](const QString& s) { return m.horizontalAdvance(s) * f.escalaX; };
        QStringList linhas;
        qreal w = 0, h = f.celula;
        const qreal passo = f.celula + c.blocoEspaco;
        std::vector<qreal> deslocamentos;
        std::vector<int> linhaDe;  // the block line each text line is printed on
        if (c.bloco) {
            w = c.blocoLargura;
            QStringList paragrafos = conteudo.split(QStringLiteral("\\&"));
            if (paragrafos.size() > 1 && paragrafos.last().isEmpty()) {
                paragrafos.removeLast();  // a break at the end starts no line
            }
            for (const QString& par : paragrafos) {
                QString atual;
                for (const QString& palavra : par.split(u' ')) {
                    const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
                    const qreal disponivel = w - (linhas.isEmpty() ? 0 : c.blocoRecuo);
                    if (!atual.isEmpty() && largura(tentativa) > disponivel) {
                        linhas << atual;
                        atual = palavra;
                    } else {
                        atual = tentativa;
                    }
                    if (linhas.size() > kMaxLinhasBloco) {
                        break;
                    }
                }
                linhas << atual;
            }
            if (linhas.size() > c.blocoLinhas) {
                // The printer prints the lines beyond the block's count over its last line.
                naoDesenhado(u'^', QStringLiteral("FB"),
                             QStringLiteral("texto além de %1 linha(s) impresso sobre a última: \"")
                                     .arg(c.blocoLinhas) +
                                 linhas.mid(c.blocoLinhas).join(u' ').left(30) + u'"');
            }
            if (c.blocoJustifica == u'J') {
                naoDesenhado(u'^', QStringLiteral("FB"),
                             QStringLiteral("justificação J desenhada à esquerda"));
            }
            for (int i = 0; i < linhas.size(); ++i) {
                const qreal lw = largura(linhas[i]);
                qreal dx = i > 0 ? c.blocoRecuo : 0;
                linhaDe.push_back(std::min(i, c.blocoLinhas - 1));
                if (c.blocoJustifica == u'C') {
                    dx = (w - lw) / 2;
                } else if (c.blocoJustifica == u'R') {
                    dx = w - lw;
                }
                deslocamentos.push_back(dx);
            }
            h = c.blocoLinhas * f.celula + (c.blocoLinhas - 1) * c.blocoEspaco;
        } else {
            linhas << conteudo;
            deslocamentos.push_back(0);
            linhaDe.push_back(0);
            w = largura(conteudo);
        }
        // ^FT: the baseline of the last line of the block at the origin.
        const qreal baseUltima = (linhaDe.back()) * passo + f.ascent;
        const QTransform tr =
            colocar(c.x, c.y, c.orientacao, w, h, c.ft,
                    QPointF(0, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima));
        const QColor cor = tinta(c.reverso);
        const bool rev = c.reverso || lr_;
        depoisDoCampo(tr, w, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima);
        registrar(c.temFonte ? QStringLiteral("A") + c.fonte.nome : QStringLiteral("A") + cf_.nome, tr,
                  QRectF(0, 0, std::max<qreal>(w, 1), h), conteudo,
                  LinhasTexto{f, linhas, deslocamentos, linhaDe, passo, cor, !rev}, c.reverso);
    }

    // ---- barcodes ---------------------------------------------------------------------------
    void codigoBarras(const Campo& c) {
        const QStringList& a = c.parametros;
        const QString& t = c.tipo;
        QString dados = textoCampo(c);
        const QByteArray bytes = ci_ == 28 ? dados.toUtf8() : dados.toLatin1();
        int altura = byAltura_;
        bool legenda = true, acima = false;
        Simbolo s;
        QString legendaTexto;
        QString dadosCodificados = dados;
        bool bidimensional = false;
        int modulo = byLargura_;
        bool razao = false;  // wide elements at ^BY's ratio (2 of 5, Code 39)
        QString colchetes;   // a GS1 symbol's element strings, for the GS1 check
        if (t == QLatin1String("BC")) {
            altura = inteiro(a, 1, byAltura_);
            legenda = letra(a, 2, u'Y') == u'Y';
            acima = letra(a, 3, u'N') == u'Y';
            const bool ucc = letra(a, 4, u'N') == u'Y';
            const QChar modo = letra(a, 5, u'N');
            Codigo128 k;
            if (modo == u'U') {
                // UCC case mode: 19 digits (cut or padded with zeros on the right) and the check digit.
                QString dig;
                for (QChar ch : dados) {
                    if (ch.isDigit()) {
                        dig += ch;
                    }
                }
                dig = dig.left(19).leftJustified(19, u'0');
                dig += QString::number(digitoGs1(dig));
                colchetes = u'[' + dig.left(2) + u']' + dig.mid(2);
                k = codificar128Automatico(itensGs1(colchetes));
                legendaTexto = parentesesGs1(colchetes);
            } else if (modo == u'D') {
                colchetes = colchetesModoD(dados);
                k = codificar128Automatico(itensGs1(colchetes));
                legendaTexto = parentesesGs1(colchetes);
            } else {
                // Modes N and A read the data as bytes (UTF-8 under ^CI28), with invocation codes.
                std::vector<Item128> itens = itens128(QString::fromLatin1(bytes));
                if (ucc) {
                    QString dig;
                    for (const Item128& it : itens) {
                        if (!it.valor && it.codigo >= '0' && it.codigo <= '9') {
                            dig += QChar(it.codigo);
                        }
                    }
                    itens.push_back({false, u'0' + digitoGs1(dig)});
                }
                k = modo == u'A' ? codificar128Automatico(itens) : codificar128Manual(itens);
                const QString texto = ci_ == 28 ? QString::fromUtf8(k.texto.toLatin1()) : k.texto;
                if (k.gs1) {
                    colchetes = colchetesGs1(texto.split(QChar(0x1d), Qt::SkipEmptyParts));
                    legendaTexto = parentesesGs1(colchetes);
                } else {
                    legendaTexto = texto;
                }
                dadosCodificados = texto;
            }
            if (!colchetes.isEmpty()) {
                dadosCodificados = colchetes;
            }
            for (const QString& ig : std::as_const(k.ignorados)) {
                naoDesenhado(u'^', t, ig + QStringLiteral(": não impresso"));
            }
            if (k.valores.size() <= 1) {
                s.erro = QStringLiteral("sem dados");  // nothing but the start character
            } else {
                s.linhas = 1;
                s.colunas = static_cast<int>(k.modulos.size());
                s.modulos = std::move(k.modulos);
            }
        } else if (t == QLatin1String("BE")) {
            altura = inteiro(a, 1, byAltura_);
            legenda = letra(a, 2, u'Y') == u'Y';
            acima = letra(a, 3, u'N') == u'Y';
            QString dig;
            for (QChar ch : dados) {
                if (ch.isDigit()) {
                    dig += ch;
                }
            }
            dig = dig.left(12).rightJustified(12, u'0');
            s = codificar(BARCODE_EANX, dig.toLatin1(), DATA_MODE);
            legendaTexto = s.texto;
            dadosCodificados = s.texto;
        } else if (t == QLatin1String("B2")) {
            altura = inteiro(a, 1, byAltura_);
            legenda = letra(a, 2, u'Y') == u'Y';
            acima = letra(a, 3, u'N') == u'Y';
            const bool verifica = letra(a, 4, u'N') == u'Y';
            razao = true;
            s = codificar(BARCODE_C25INTER, bytes, DATA_MODE, -1, verifica ? 1 : 0);
            legendaTexto = s.texto;
        } else if (t == QLatin1String("B3")) {
            const bool verifica = letra(a, 1, u'N') == u'Y';
            altura = inteiro(a, 2, byAltura_);
            legenda = letra(a, 3, u'Y') == u'Y';
            acima = letra(a, 4, u'N') == u'Y';
            razao = true;
            s = codificar(BARCODE_CODE39, bytes, DATA_MODE, -1, verifica ? 1 : 0);
            legendaTexto = s.texto;
        } else if (t == QLatin1String("BQ")) {
            bidimensional = true;
            legenda = false;
            modulo = clampi(inteiro(a, 2, op_.pontosPorMm >= 24 ? 6 : op_.pontosPorMm >= 12 ? 3 : 2), 1, 10);
            // Field data: error correction, input mode, ',' and the data.
            QChar nivel = u'Q';
            QString resto = dados;
            const qsizetype virgula = dados.indexOf(u',');
            if (virgula >= 0 && virgula <= 2) {
                if (virgula >= 1) {
                    nivel = dados[0].toUpper();
                }
                const QChar modoEntrada = virgula >= 2 ? dados[1].toUpper() : QChar(u'A');
                resto = dados.mid(virgula + 1);
                if (modoEntrada == u'M' && !resto.isEmpty()) {
                    const QChar tipo = resto[0].toUpper();
                    resto = resto.mid(tipo == u'B' ? 5 : 1);
                }
            }
            const int ec = nivel == u'L' ? 1 : nivel == u'M' ? 2 : nivel == u'H' ? 4 : 3;
            dadosCodificados = resto;
            s = codificar(BARCODE_QRCODE, ci_ == 28 ? resto.toUtf8() : resto.toLatin1(), DATA_MODE, ec);
        } else if (t == QLatin1String("BX")) {
            bidimensional = true;
            legenda = false;
            modulo = clampi(inteiro(a, 1, std::max(1, byLargura_)), 1, 50);
            const int qualidade = inteiro(a, 2, 200);
            if (qualidade != 200) {
                naoDesenhado(u'^', t, QStringLiteral("qualidade diferente de 200 desenhada como ECC 200"));
            }
            s = dataMatrix(c, dados, qualidade == 200, colchetes);
        } else {
            naoDesenhado(u'^', t, QStringLiteral("código de barras não desenhado"));
            return;
        }
        if (!s.erro.isEmpty() || s.colunas <= 0) {
            naoDesenhado(u'^', t,
                         QStringLiteral("dados não codificáveis (") + s.erro + QStringLiteral("): \"") +
                             dados.left(30) + u'"');
            return;
        }
        altura = clampi(altura, 1, 32000);

        // The dark areas in module units: each run of the first row for linear symbols.
        std::vector<QRectF> barras;
        qreal w = 0, hBarras = 0;
        if (bidimensional) {
            for (int l = 0; l < s.linhas; ++l) {
                for (int col = 0; col < s.colunas; ++col) {
                    if (s.escuro(l, col)) {
                        barras.emplace_back(col * modulo, l * modulo, modulo, modulo);
                    }
                }
            }
            w = s.colunas * modulo;
            hBarras = s.linhas * modulo;
        } else {
            const int larguraLargo = static_cast<int>(std::lround(modulo * byRazao_));
            qreal x = 0;
            int col = 0;
            while (col < s.colunas) {
                const bool escuro = s.escuro(0, col);
                int fim = col;
                while (fim < s.colunas && s.escuro(0, fim) == escuro) {
                    ++fim;
                }
                const int run = fim - col;
                const qreal lw = razao ? (run > 1 ? larguraLargo : modulo) : run * modulo;
                if (escuro) {
                    barras.emplace_back(x, 0, lw, altura);
                }
                x += lw;
                col = fim;
            }
            w = x;
            hBarras = altura;
        }
        // The interpretation line in the font the field names before the bar code; else a face
        // sized to the module.
        FaceTexto fl;
        if (c.temFonte) {
            fl = face(c, nullptr);
        } else {
            fl.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
            fl.celula = std::max(9, 5 * modulo + 8);
            fl.fonte.setPixelSize(std::max(1, static_cast<int>(fl.celula * 0.8)));
        }
        const qreal alturaLegenda = legenda ? fl.celula : 0;
        const qreal topo = legenda && acima ? alturaLegenda + 2 : 0;
        const qreal h = hBarras + (legenda ? alturaLegenda + 2 : 0);
        const QTransform tr = colocar(c.x, c.y, c.orientacao, w, h, c.ft, QPointF(0, topo + hBarras));
        const QColor cor = tinta(c.reverso);
        const qreal yLegenda = acima ? 0 : hBarras + 2;
        depoisDoCampo(tr, w, topo + hBarras);
        ElementoDesenhado* e = registrar(
            t, tr, QRectF(0, 0, w, h), dadosCodificados,
            Barras{std::move(barras), topo, cor, legenda, fl, legendaTexto, w, yLegenda, alturaLegenda},
            c.reverso);
        if (e) {
            e->gs1 = colchetes;
        }
    }

    // The GS1 check of the format's GS1 symbols, before they are painted.
    void verificarGs1DoFormato() {
        for (ElementoDesenhado& e : etiqueta_.elementos) {
            if (e.gs1.isEmpty()) {
                continue;
            }
            e.problemasGs1 = verificarGs1(e.gs1);
            const QString onde =
                u'^' + e.comando + QStringLiteral(" em %1,%2: ").arg(e.origem.x()).arg(e.origem.y());
            for (const QString& pr : std::as_const(e.problemasGs1)) {
                etiqueta_.problemasGs1 << onde + pr;
            }
        }
    }

    // ^BX with quality 200: square unless the aspect ratio asks for a rectangle, the rows and
    // columns the command forces, and the escapes of the field data (escape character g, "~" by
    // default): g1 FNC1 (first: a GS1 symbol), gdNNN a byte by its decimal value, g and a letter
    // a control character, gg the escape character itself.
    Simbolo dataMatrix(const Campo& c, const QString& dados, bool ecc200, QString& colchetes) {
        const QStringList& a = c.parametros;
        const int colunas = inteiro(a, 3, 0), linhas = inteiro(a, 4, 0);
        const QString g = a.value(6).trimmed();
        const QChar escape = g.isEmpty() ? QChar(u'~') : g[0];
        const bool retangular = inteiro(a, 7, 1) == 2;
        QString texto;
        QStringList segmentos;
        bool gs1 = false;
        for (qsizetype i = 0; i < dados.size(); ++i) {
            const QChar ch = dados[i];
            if (!ecc200 || ch != escape || i + 1 >= dados.size()) {
                texto += ch;
                continue;
            }
            const QChar k = dados[++i];
            if (k == u'1') {
                if (texto.isEmpty() && segmentos.isEmpty()) {
                    gs1 = true;
                } else if (gs1) {
                    segmentos << texto;
                    texto.clear();
                } else {
                    texto += QChar(0x1d);
                }
            } else if (k == u'd') {
                bool ok = false;
                const QString n = dados.mid(i + 1, 3);
                const int v = n.toInt(&ok);
                if (ok && n.size() == 3 && v <= 255) {
                    texto += QChar(v);
                    i += 3;
                } else {
                    naoDesenhado(u'^', QStringLiteral("BX"),
                                 QStringLiteral("sequência de escape ") + escape +
                                     QStringLiteral("d sem valor: ignorada"));
                }
            } else if (k == escape) {
                texto += escape;
            } else if (k.unicode() >= '@' && k.unicode() <= '_') {
                texto += QChar(k.unicode() - 64);
            } else {
                naoDesenhado(
                    u'^', QStringLiteral("BX"),
                    QStringLiteral("sequência de escape ") + escape + k + QStringLiteral(" ignorada"));
            }
        }
        // Symbol sizes by libzint's index: the squares, then the rectangles (rows x columns).
        static const int quadrados[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                                        44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
        static const int retangulos[][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
        int tamanho = 0;
        if (colunas > 0 || linhas > 0) {
            if (retangular && colunas != linhas) {
                for (int i = 0; i < 6; ++i) {
                    if (retangulos[i][0] == linhas && retangulos[i][1] == colunas) {
                        tamanho = 25 + i;
                    }
                }
            }
            const int lado = std::max(colunas, linhas);
            for (int i = 0; tamanho == 0 && i < 24; ++i) {
                if (quadrados[i] >= lado) {
                    tamanho = i + 1;
                }
            }
        }
        QByteArray bytes;
        int modo = DATA_MODE;
        if (gs1) {
            segmentos << texto;
            colchetes = colchetesGs1(segmentos);
            bytes = colchetes.toLatin1();
            modo = GS1_MODE | GS1NOCHECK_MODE;
        } else {
            bytes = ci_ == 28 ? texto.toUtf8() : texto.toLatin1();
        }
        const int forma = retangular ? 0 : DM_SQUARE;
        Simbolo s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, tamanho, forma);
        if (!s.erro.isEmpty() && tamanho > 0) {
            naoDesenhado(u'^', QStringLiteral("BX"),
                         QStringLiteral("os dados não cabem em %1 x %2: tamanho escolhido pelos dados")
                             .arg(linhas)
                             .arg(colunas));
            s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, 0, forma);
        }
        return s;
    }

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
};

}  // namespace

int pontosPorMm(const QString& codigoResolucao) {
    const QString c = codigoResolucao.trimmed();
    if (c == QLatin1String("2")) {
        return 12;
    }
    if (c == QLatin1String("3")) {
        return 24;
    }
    return 8;
}

ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes) {
    Renderizador r(opcoes);
    return r.executar(programa);
}

}  // namespace velta::label_preview
