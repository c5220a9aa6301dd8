/*
 * Cuts a label program into commands, keeps the printer settings and the open field between them,
 * and hands each finished format to the painter given to the constructor. comando changes that
 * state or closes fields and formats; fimCampo sends a field to the method for its type, which
 * adds its drawing through registrar; fimFormato settles the label's size and has it painted.
 * Notes go to the open label or, outside one, to the program's result, with a cap on the lists.
 * ler moves that result out at the end, so a reader serves one program.
 */
#include "label_preview/leitor_zpl.h"
#include "label_preview/colocacao.h"
#include "label_preview/gs1_check.h"
#include "label_preview/parametros_zpl.h"

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

// Densities other than 8, 12 and 24 become 8, so the divisions by dots per mm never meet a zero.
LeitorZpl::LeitorZpl(const OpcoesRender& op, Pintor pintor) : op_(op), pintor_(std::move(pintor)) {
    op_.pontosPorMm = op_.pontosPorMm == 12 || op_.pontosPorMm == 24 ? op_.pontosPorMm : 8;
}

// Walks the program once. Each turn takes loose text or one command and leaves i on the first
// character not yet used. The prefixes are compared afresh on every turn, so a change of prefix
// holds from the very next character.
ProgramaRenderizado LeitorZpl::ler(const QString& programa) {
    qsizetype i = 0;
    const qsizetype n = programa.size();
    while (i < n) {
        const QChar c = programa[i];
        if (c != prefixo_ && c != til_) {
            qsizetype fim = i;
            while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
                ++fim;
            }
            // Line breaks and blanks between commands trim to nothing and leave no note.
            const QString solto = programa.mid(i, fim - i).trimmed();
            if (!solto.isEmpty()) {
                nota(QStringLiteral("texto fora de um comando: \"") + solto.left(30) + u'"');
            }
            i = fim;
            continue;
        }
        // A command needs two code characters after its prefix; with fewer left there is nothing
        // more to read.
        if (i + 2 >= n) {
            nota(QStringLiteral("comando incompleto no fim do programa"));
            break;
        }
        const bool tilde = c == til_;
        QString codigo = programa.mid(i + 1, 2).toUpper();
        qsizetype inicio = i + 3;
        // ^CC, ^CT and ^CD take their one character even when it is a prefix.
        if (codigo == QLatin1String("CC") || codigo == QLatin1String("CT") || codigo == QLatin1String("CD")) {
            // Handled here and not in comando, so these work outside a format as well and the new
            // character is in force at once. Whatever follows that character is read as loose text
            // or as the next command.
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
        // For "^FO50,30^FD" the code is FO, the parameters are "50,30" and i stops at the second
        // '^'.
        qsizetype fim = inicio;
        while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
            ++fim;
        }
        QString parametros = programa.mid(inicio, fim - inicio);
        // Data broken over several lines, as long graphics often are, become one piece again.
        parametros.remove(u'\r').remove(u'\n');
        comando(tilde, codigo, parametros);
        i = fim;
    }
    if (emFormato_) {
        nota(QStringLiteral("^XA sem ^XZ: o último formato foi desenhado mesmo assim"));
        fimFormato();
    }
    // Comes before fecharNotas, so that the line counting the surplus notes stays last.
    alemDoLimite(saida_.naoDesenhados, formatosAlem_, kMaxEtiquetas, QStringLiteral("formato(s)"),
                 QStringLiteral("etiquetas por programa"));
    fecharNotas(saida_.naoDesenhados, notasAlem_);
    fecharNotas(saida_.semEfeito, semEfeitoAlem_);
    return std::move(saida_);
}

// Beyond kMaxNotas a text is only counted, which bounds the list however many faults a program
// has; fecharNotas later writes the count.
void LeitorZpl::anotar(QStringList& lista, int& alem, const QString& texto) {
    if (lista.size() < kMaxNotas) {
        lista << texto;
    } else {
        ++alem;
    }
}

// The counter goes back to zero because the label lists share theirs from one format to the next.
void LeitorZpl::fecharNotas(QStringList& lista, int& alem) {
    if (alem > 0) {
        lista << QStringLiteral("... e mais %1").arg(alem);
        alem = 0;
    }
}

// Sums up everything left out in a single line and records the limit. The line is appended
// directly, not through anotar, so it shows even when the list is full.
void LeitorZpl::alemDoLimite(QStringList& lista, int& alem, int maximo, const QString& oQue,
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

void LeitorZpl::limite(const QString& texto) {
    // The first limit reached is the one reported; later ones do not replace it.
    if (saida_.limite.isEmpty()) {
        saida_.limite = texto;
    }
}

// emFormato_ decides where a note lands, so notes on a label must be made before fimFormato clears
// it.
void LeitorZpl::nota(const QString& texto) {
    if (emFormato_) {
        anotar(etiqueta_.naoDesenhados, notasEtiquetaAlem_, texto);
    } else {
        anotar(saida_.naoDesenhados, notasAlem_, texto);
    }
}

// A command is listed once per label, or once for the part of the program outside formats, however
// often it occurs.
void LeitorZpl::semEfeito(const QString& comando) {
    QStringList& lista = emFormato_ ? etiqueta_.semEfeito : saida_.semEfeito;
    int& alem = emFormato_ ? semEfeitoEtiquetaAlem_ : semEfeitoAlem_;
    if (!lista.contains(comando)) {
        anotar(lista, alem, comando);
    }
}

// Reads parameter i, with padrao for one that is missing, blank or not a number. "12abc" counts as
// 12, with a note. The notes name the command in cmd_, which therefore has to be set before the
// parameters are read.
int LeitorZpl::inteiro(const QStringList& p, int i, int padrao) {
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
    // Clamped before the cast, since a double outside the range of int has no defined conversion;
    // fractions are cut off.
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

void LeitorZpl::naoDesenhado(QChar pre, const QString& codigo, const QString& motivo) {
    nota(pre + codigo + QStringLiteral(": ") + motivo);
}

QStringList LeitorZpl::dividir(const QString& p) const {
    return p.split(delimitador_);
}

// Carries out one command. The ~ commands come first and need no format, then ^XA; the rest take
// effect only inside a format. Field commands merely fill campo_, and nothing is drawn until
// fimCampo.
void LeitorZpl::comando(bool tilde, const QString& codigo, const QString& p) {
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
    // Settings such as ^PW or ^CF are not applied here either, only listed; ^FX is a comment and
    // passes in silence.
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
        // A field counts as open once it has data or a type. A font or block set before ^FO does
        // not close anything and stays with the field.
        if (campo_.temDados || !campo_.tipo.isEmpty()) {
            // A field not closed by ^FS: drawn where it was, and said so.
            nota(cmd_ + QStringLiteral(": campo anterior sem ^FS, fechado aqui"));
            fimCampo();
            // fimCampo may have put the closed field's command in cmd_; the notes on the
            // coordinates below belong to this one.
            cmd_ = pre + codigo;
        }
        campo_.ft = codigo == QLatin1String("FT");
        // ^FT without a coordinate: after the last field, as the printer places it.
        const bool ft = campo_.ft;
        // proximoX_ and proximoY_ are kept without the label home and shift, because fimCampo adds
        // those to every field.
        campo_.x = clampi(inteiro(a, 0, ft ? proximoX_ : 0), -32000, 32000);
        campo_.y = clampi(inteiro(a, 1, ft ? proximoY_ : 0), -32000, 32000);
        if (inteiro(a, 2, 0) == 1) {
            naoDesenhado(pre, codigo, QStringLiteral("justificação à direita desenhada à esquerda"));
        }
    } else if (codigo == QLatin1String("FD") || codigo == QLatin1String("FV")) {
        campo_.temDados = true;
        // Appended, so a second ^FD before ^FS continues the data.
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
        // A height without a width sets the width to 0, so it follows the height: ^CF0,40 after
        // ^CF0,30,20 gives 40 and 0. A width alone, as in ^CF,,25, makes both 25.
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
        // A height left at 0 is filled from ^CF by face, when the field is drawn.
        campo_.fonte.altura = clampi(inteiro(a, 1, 0), 0, kMaxAlturaFonte);
        campo_.fonte.largura = clampi(inteiro(a, 2, 0), 0, kMaxAlturaFonte);
        if (campo_.fonte.altura == 0 && campo_.fonte.largura > 0) {
            campo_.fonte.altura = campo_.fonte.largura;  // by width only: the height follows it
            campo_.fonte.soLargura = true;
        }
    } else if (codigo == QLatin1String("CI")) {
        // Other sets need no further step to be read as 0, since the text methods compare ci_ with
        // 28 only.
        ci_ = inteiro(a, 0, 0);
        if (ci_ != 0 && ci_ != 28) {
            naoDesenhado(pre, codigo,
                         QStringLiteral("conjunto ") + QString::number(ci_) + QStringLiteral(" lido como 0"));
        }
    } else if (codigo == QLatin1String("LH")) {
        lhx_ = clampi(inteiro(a, 0, 0), -32000, 32000);
        lhy_ = clampi(inteiro(a, 1, 0), -32000, 32000);
    } else if (codigo == QLatin1String("LS")) {
        ls_ = clampi(inteiro(a, 0, 0), -9999, 9999);
    } else if (codigo == QLatin1String("PW")) {
        // Zero or less leaves the width to the default in fimFormato; the same holds for ^LL and
        // the computed length.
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
        // A ratio that is missing, unreadable or outside 2.0 to 3.0 keeps the one in force.
        byRazao_ = ok && r >= 2.0 && r <= 3.0 ? r : byRazao_;
        byAltura_ = clampi(inteiro(a, 2, byAltura_), 1, 32000);
    } else if (codigo == QLatin1String("BC") || codigo == QLatin1String("BE") ||
               codigo == QLatin1String("B2") || codigo == QLatin1String("B3") ||
               codigo == QLatin1String("BQ") || codigo == QLatin1String("BX") ||
               codigo == QLatin1String("GB") || codigo == QLatin1String("GC") ||
               codigo == QLatin1String("GD") || codigo == QLatin1String("GE") ||
               codigo == QLatin1String("GF") || codigo == QLatin1String("XG") ||
               codigo == QLatin1String("IM")) {
        // The new command takes the field over, while data already given stay in it.
        if (!campo_.tipo.isEmpty()) {
            nota(cmd_ + QStringLiteral(": o campo já tinha ^") + campo_.tipo +
                 QStringLiteral(", que não é desenhado (falta ^FS)"));
        }
        campo_.tipo = codigo;
        // The ^GF data may contain the delimiter, so the text is kept whole and imagem splits it.
        campo_.parametros = codigo == QLatin1String("GF") ? QStringList{p} : a;
        // Only the bar codes have an orientation as first parameter; in the graphics that place
        // holds a size, a format or a name.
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
        // Without a type, fimCampo would print the bar code's data as plain text.
        campo_.tipo = codigo;  // a barcode kind not drawn: its field is listed at ^FS
        campo_.parametros = a;
    } else {
        naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
    }
}

// Starts a label with an empty field and no elements. Font, bar code, width, length, home, shift,
// reversal and character set are not reset, so they carry over from the format before.
void LeitorZpl::inicioFormato() {
    emFormato_ = true;
    // Counts every format opened, drawn or not, so the number in a note is the format's place in
    // the program.
    ++saida_.formatos;
    etiqueta_ = EtiquetaRenderizada{};
    etiqueta_.pontosPorMm = op_.pontosPorMm;
    primitivas_.clear();
    campo_ = Campo{};
    po_ = false;
    campos_ = 0;
    proximoX_ = proximoY_ = 0;
}

// Closes the format: ends an open field, completes the notes, then tests label count, fields, size
// and dot limits before painting. Each refusal discards the format with its reason kept at program
// level, and only a painted label is added to the result.
void LeitorZpl::fimFormato() {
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
    // campos_ also counts fields that could not be drawn, so a label with nothing but such fields
    // still comes out, with its notes.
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
        // QRect's bottom() is the last row inside the area, so one more gives the first free row.
        fundo = std::max(fundo, e.area.bottom() + 1);
    }
    int comprimento = ll_;
    if (comprimento <= 0) {
        const int minimo = static_cast<int>(std::lround(op_.comprimentoMinimoMm * ppm));
        // Two millimetres of margin, rounded up to a whole millimetre: for fundo 101 at 8 dots per
        // mm, (101 + 16 + 7) / 8 is 15, so 120 dots.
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
    // The lower bound of 1 also keeps the division by largura below from meeting a zero.
    largura = clampi(largura, 1, maxLargura);
    comprimento = clampi(comprimento, 1, maxComprimento);
    // One factor is widened to 64 bits first, so the product cannot overflow an int.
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
    // Tested before painting, so that no image is made for a label the program has no dots left
    // for.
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
    // Needs the final size, so it comes after the cuts above. These elements are only noted; their
    // primitives still go to the painter.
    for (const ElementoDesenhado& e : etiqueta_.elementos) {
        if (!rotulo.contains(e.area)) {
            etiqueta_.naoDesenhados
                << u'^' + e.comando +
                       QStringLiteral(" em %1,%2: em parte fora da etiqueta").arg(e.area.x()).arg(e.area.y());
        }
    }
    // The format's elements are final: the painter draws their primitives, then lets them go.
    etiqueta_.imagem = pintor_(largura, comprimento, std::move(primitivas_), po_);
    // A moved-from container has no guaranteed content; clear makes it empty for the next format.
    primitivas_.clear();
    if (etiqueta_.imagem.isNull()) {
        anotar(saida_.naoDesenhados, notasAlem_,
               QStringLiteral("formato %1 não desenhado: memória insuficiente").arg(numero));
        descartarFormato();
        return;
    }
    // Only painted labels use up the program's dots.
    pontosPrograma_ += qint64(largura) * comprimento;
    saida_.etiquetas.push_back(std::move(etiqueta_));
    etiqueta_ = EtiquetaRenderizada{};
}

// Drops the open label and its drawing, but neither the settings, the stored graphics nor the
// format count.
void LeitorZpl::descartarFormato() {
    primitivas_.clear();
    etiqueta_ = EtiquetaRenderizada{};
}

// Gives the field's text with its ^FH escapes resolved. An escape without two hex digits after it
// stays as written, so "_ZZ" is printed as it is.
QString LeitorZpl::textoCampo(const Campo& c) const {
    if (!c.hex) {
        return c.dados;
    }
    QString out;
    QByteArray bytes;
    // Escaped bytes are gathered and decoded together, because one UTF-8 character may take
    // several escapes: under ^CI28 "_C3_A9" is a single é, which decoding byte by byte would
    // spoil.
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
        // A plain character ends the run of bytes, which must come out first to keep the order.
        despeja();
        out += d[i];
    }
    despeja();
    return out;
}

// Adds an element and its primitive together, so both lists have the same length and order. The
// origin comes from origem_, which fimCampo sets before it calls the drawing methods. Once the
// label is full it only counts the field and returns null.
ElementoDesenhado* LeitorZpl::registrar(const QString& comando, const QTransform& tr, const QRectF& caixa,
                                        const QString& dados, decltype(Primitiva::conteudo) conteudo,
                                        bool reverso) {
    if (etiqueta_.elementos.size() >= static_cast<std::size_t>(kMaxElementos)) {
        ++elementosAlem_;
        return nullptr;
    }
    // toAlignedRect rounds outwards, so the area covers every dot the box touches.
    etiqueta_.elementos.push_back({comando, tr.mapRect(caixa).toAlignedRect(), origem_, dados, {}, {}});
    primitivas_.push_back({tr, reverso || lr_, std::move(conteudo)});
    return &etiqueta_.elementos.back();
}

// Keeps the end of the field's baseline for an ^FT without coordinates. Home and shift are taken
// off because fimCampo adds them again: with a home of 20 and a shift of 5, an end at 115 is kept
// as 100 and comes back as 115.
void LeitorZpl::depoisDoCampo(const QTransform& tr, qreal w, qreal base) {
    const QPointF fim = tr.map(QPointF(w, base));
    proximoX_ = static_cast<int>(std::lround(fim.x())) - lhx_ + ls_;
    proximoY_ = static_cast<int>(std::lround(fim.y())) - lhy_;
}

QColor LeitorZpl::tinta(bool reverso) const {
    return reverso || lr_ ? QColor(Qt::white) : QColor(Qt::black);
}

// Closes the field and sends it to the method for its type. The field is taken out and reset
// first, so the next one starts clean whatever path this one takes.
void LeitorZpl::fimCampo() {
    Campo c = std::move(campo_);
    campo_ = Campo{};
    if (c.temDados || !c.tipo.isEmpty()) {
        ++campos_;
    }
    if (!c.tipo.isEmpty()) {
        // Parameters are read while drawing, so their notes have to name the field's command and
        // not the ^FS that closed it.
        cmd_ = u'^' + c.tipo;
    }
    // Home and shift are added on closing, so the values in force at that moment count, even when
    // ^LH came after ^FO. ^FW below works the same way.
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

// Checks each GS1 symbol of the label. The problems are kept on the element and also on the label,
// where the command and the field's origin tell equal symbols apart, as in "^BC em 50,100: (01)
// ...".
void LeitorZpl::verificarGs1DoFormato() {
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

}  // namespace velta::label_preview
