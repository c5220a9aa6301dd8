/*
 * Turns field data into the modules of a Code 128 symbol. The data is first split into characters
 * and symbol values; one of two encoders then walks those items and feeds a Montador, which
 * gathers the values, the scanned text and the dropped data. The manual encoder obeys the codes
 * found in the data, while the automatic one keeps only FNC1 and chooses subsets by looking ahead
 * at digit runs. Either way inicio must come first, because the FNC1 test and the check sum count
 * on the start value at index 0, and fim must come last, because it moves the result out.
 */
#include "label_preview/code128.h"

#include <array>

namespace velta::label_preview {

namespace {

// Bar and space widths of the 106 symbol characters (bar first), and the stop character.
constexpr std::array<const char*, 106> kPadroes = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
// Seven widths instead of six: the stop character is 13 modules wide, not 11, and ends on a bar.
constexpr const char* kParada = "2331112";

// The meaning of a value depends on the subset in force: 99 is a pair of digits in C, and 100 in B
// or 101 in A is FNC4 rather than a switch. The start codes are the highest values, so a
// comparison with kInicioA is enough to recognise one.
constexpr int kCodigoC = 99, kCodigoB = 100, kCodigoA = 101, kShift = 98;
constexpr int kInicioA = 103, kInicioB = 104, kInicioC = 105;

enum class Sub { A, B, C };

// The symbol value of a character in subset A or B; -1 when the subset has no such character.
int valorEm(Sub s, int c) {
    // Subset A puts 32-95 at values 0-63 and the control characters at 64-95: "A" (65) gives 33
    // and a tab (9) gives 73. Subset B has no control characters, and there 73 is "i".
    if (s == Sub::A) {
        if (c >= 32 && c <= 95) {
            return c - 32;
        }
        if (c >= 0 && c < 32) {
            return c + 64;
        }
        return -1;
    }
    return c >= 32 && c <= 127 ? c - 32 : -1;
}

// The character a value below 96 stands for in subset A or B (the text a scanner reads).
QChar caractereDe(Sub s, int v) {
    // The inverse of valorEm: 73 gives a tab in A and "i" in B.
    return v < 64 || s == Sub::B ? QChar(v + 32) : QChar(v - 64);
}

QString descrever(int c) {
    return c >= 32 && c < 127 ? QStringLiteral("\"") + QChar(c) + u'"'
                              : QStringLiteral("0x%1").arg(c, 2, 16, QChar(u'0'));
}

// Builds one symbol. sub must mirror the subset a scanner would be in after the values emitted so
// far; the manual encoder emits switch codes itself and so has to update sub by hand.
class Montador {
  public:
    Codigo128 r;
    Sub sub = Sub::B;

    void inicio(Sub s) {
        sub = s;
        r.valores.push_back(s == Sub::A ? kInicioA : s == Sub::B ? kInicioB : kInicioC);
    }
    void emitir(int v) { r.valores.push_back(v); }
    void fnc1() {
        // One value so far means only the start character is there, which makes this FNC1 the GS1
        // flag. A later one is read as the separator GS and does not clear the flag.
        r.gs1 = r.gs1 || r.valores.size() == 1;
        if (r.valores.size() > 1) {
            r.texto += QChar(0x1d);
        }
        emitir(kFnc1);
    }
    void trocar(Sub s) {
        // Emitting the code of the subset already in force would not be harmless: in A and B that
        // value is FNC4 and would alter the next character.
        if (s != sub) {
            emitir(s == Sub::A ? kCodigoA : s == Sub::B ? kCodigoB : kCodigoC);
            sub = s;
        }
    }
    // A character in subset A or B: an extended one (128-255) after FNC4, a control character in
    // B or a lower-case one in A after a shift.
    bool caractere(int c) {
        // Must not be called in subset C. In B, "é" (233) emits 100 and then 73, the value of 105;
        // in A it emits 101, 98 and 73, with the shift after FNC4. Only a character above 255
        // fails, and it does so before anything is emitted.
        int base = c;
        if (c >= 128 && c <= 255) {
            emitir(sub == Sub::A ? kCodigoA : kCodigoB);  // FNC4 in its own subset
            base = c - 128;
        }
        int v = valorEm(sub, base);
        if (v < 0) {
            const Sub outro = sub == Sub::A ? Sub::B : Sub::A;
            v = valorEm(outro, base);
            if (v < 0) {
                return false;
            }
            emitir(kShift);
        }
        emitir(v);
        r.texto += QChar(c);
        return true;
    }
    void par(int d1, int d2) {
        // Two digits share one symbol character: 4 and 2 emit the value 42, which is why subset C
        // halves the width of numbers.
        emitir(d1 * 10 + d2);
        r.texto += QChar(u'0' + d1);
        r.texto += QChar(u'0' + d2);
    }

    Codigo128 fim() {
        // The check character is a weighted sum modulo 103: the start counts once and the value at
        // index i counts i times. For "A" in subset B that is 104 + 1 * 33 = 137, remainder 34.
        int soma = r.valores.empty() ? 0 : r.valores[0];
        for (std::size_t i = 1; i < r.valores.size(); ++i) {
            soma += static_cast<int>(i) * r.valores[i];
        }
        // A copy takes the check value, so that r.valores keeps only the start, data and function
        // characters.
        std::vector<int> todos = r.valores;
        todos.push_back(soma % 103);
        auto desenhar = [this](const char* larguras) {
            bool escuro = true;
            for (const char* p = larguras; *p; ++p) {
                // Each width becomes that many equal modules. A six-width pattern ends on a space,
                // so the next character can start dark again.
                r.modulos.insert(r.modulos.end(), static_cast<std::size_t>(*p - '0'), escuro ? 1 : 0);
                escuro = !escuro;
            }
        };
        for (int v : todos) {
            desenhar(kPadroes[static_cast<std::size_t>(v)]);
        }
        desenhar(kParada);
        // Leaves the builder's result moved from; nothing may be added afterwards.
        return std::move(r);
    }
};

bool digito(const Item128& i) {
    // The valor test matters: symbol values 48 to 57 share their numbers with the characters "0"
    // to "9".
    return !i.valor && i.codigo >= '0' && i.codigo <= '9';
}

}  // namespace

std::vector<Item128> itens128(const QString& dados) {
    std::vector<Item128> out;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const char16_t c = dados[i].unicode();
        // A ">" at the very end has no partner and stands for itself.
        if (c != u'>' || i + 1 >= dados.size()) {
            out.push_back({false, c});
            continue;
        }
        const char16_t k = dados[++i].unicode();
        int v = -1;
        // The codes "<", "0" and "=" name the values that subset B reads as "^", ">" and "~". For
        // instance, ">0" gives 30, and 30 + 32 is the character 62.
        switch (k) {
            case u'<':
                v = 62;
                break;
            case u'0':
                v = 30;
                break;
            case u'=':
                v = 94;
                break;
            // A doubled ">" is one literal character, not a symbol value.
            case u'>':
                out.push_back({false, u'>'});
                continue;
            default:
                if (k >= u'1' && k <= u'9') {
                    v = 94 + (k - u'0');  // >1 95 ... >8 FNC1 (102), >9 start A (103)
                } else if (k == u':') {
                    v = kInicioB;
                } else if (k == u';') {
                    v = kInicioC;
                }
        }
        if (v < 0) {
            // Not an invocation code: the two characters as they stand.
            out.push_back({false, u'>'});
            out.push_back({false, k});
            continue;
        }
        out.push_back({true, v});
    }
    return out;
}

Codigo128 codificar128Manual(const std::vector<Item128>& itens) {
    Montador m;
    std::size_t i = 0;
    // Only the first item can choose the start; a start code found later is recorded as ignored.
    if (!itens.empty() && itens[0].valor && itens[0].codigo >= kInicioA) {
        m.inicio(itens[0].codigo == kInicioA ? Sub::A : itens[0].codigo == kInicioB ? Sub::B : Sub::C);
        i = 1;
    } else {
        m.inicio(Sub::B);
    }
    int pendente = -1;  // the first digit of a pair in subset C
    auto largarPendente = [&]() {
        if (pendente >= 0) {
            m.r.ignorados << QStringLiteral("dígito %1 sem par no subconjunto C").arg(pendente);
            pendente = -1;
        }
    };
    bool shift = false;
    for (; i < itens.size(); ++i) {
        const Item128& it = itens[i];
        if (it.valor) {
            // A code between two digits breaks the pair, so the waiting digit is dropped and
            // reported first.
            largarPendente();
            const int v = it.codigo;
            if (v >= kInicioA) {
                m.r.ignorados << QStringLiteral("código de início no meio dos dados");
                continue;
            }
            if (v == kFnc1) {
                m.fnc1();
                continue;
            }
            // Values below 100 would be scanned as digit pairs here, adding digits that the data
            // does not hold.
            if (m.sub == Sub::C && v < kCodigoB) {  // in subset C only Code B, Code A and FNC1
                m.r.ignorados << QStringLiteral("código de invocação sem efeito no subconjunto C");
                continue;
            }
            m.emitir(v);
            if (v == kCodigoC) {
                m.sub = Sub::C;
            } else if (v == kCodigoB && m.sub != Sub::B) {
                m.sub = Sub::B;
            } else if (v == kCodigoA && m.sub != Sub::A) {
                m.sub = Sub::A;
            } else if (v == kShift) {
                shift = true;
            } else if (v < 96) {
                const QChar c = caractereDe(m.sub, v);
                if (!c.isNull()) {
                    m.r.texto += c;
                }
            }
            continue;
        }
        if (m.sub == Sub::C) {
            // Pairs of digits; a non-digit first in a pair is ignored, a non-digit second drops the pair.
            if (!digito(it)) {
                if (pendente >= 0) {
                    m.r.ignorados << QStringLiteral("par %1%2 inválido no subconjunto C")
                                         .arg(pendente)
                                         .arg(descrever(it.codigo));
                    pendente = -1;
                } else {
                    m.r.ignorados << QStringLiteral("%1 no subconjunto C").arg(descrever(it.codigo));
                }
            } else if (pendente < 0) {
                pendente = it.codigo - '0';
            } else {
                m.par(pendente, it.codigo - '0');
                pendente = -1;
            }
            continue;
        }
        // A shift lasts for one character, taken from the other subset without changing m.sub. If
        // that subset lacks the character, it is encoded the ordinary way below.
        if (shift) {
            shift = false;
            const Sub outro = m.sub == Sub::A ? Sub::B : Sub::A;
            const int v = valorEm(outro, it.codigo);
            if (v >= 0) {
                m.emitir(v);
                m.r.texto += QChar(it.codigo);
                continue;
            }
        }
        if (!m.caractere(it.codigo)) {
            m.r.ignorados << QStringLiteral("%1 não codificável em Code 128").arg(descrever(it.codigo));
        }
    }
    // With an odd count the last digit is still waiting: "123" in subset C emits 12 and drops the
    // 3.
    largarPendente();
    return m.fim();
}

Codigo128 codificar128Automatico(const std::vector<Item128>& itens) {
    // Only the characters and FNC1 count: the printer chooses the subsets itself.
    std::vector<Item128> d;
    for (const Item128& it : itens) {
        if (!it.valor || it.codigo == kFnc1) {
            d.push_back(it);
        }
    }
    // Length of the run of digits starting at an index; an FNC1 ends the run.
    auto corrida = [&](std::size_t de) {
        std::size_t n = 0;
        while (de + n < d.size() && digito(d[de + n])) {
            ++n;
        }
        return n;
    };
    Montador m;
    std::size_t primeiro = 0;
    // Leading FNC1 items do not influence the start subset; the first character after them does.
    while (primeiro < d.size() && d[primeiro].valor) {
        ++primeiro;
    }
    const std::size_t n0 = corrida(primeiro);
    // An odd run starts in B, so its first digit can go out alone. "12345" becomes 104, 17, 99,
    // 23, 45: start B, "1", Code C and two pairs.
    if (n0 >= 4 && n0 % 2 == 0) {
        m.inicio(Sub::C);
    } else if (primeiro < d.size() && !d[primeiro].valor && d[primeiro].codigo < 32) {
        m.inicio(Sub::A);
    } else {
        m.inicio(Sub::B);
    }
    for (std::size_t i = 0; i < d.size();) {
        const Item128& it = d[i];
        if (it.valor) {
            m.fnc1();
            ++i;
            continue;
        }
        const std::size_t n = corrida(i);
        if (m.sub == Sub::C) {
            // Once in subset C even two digits are worth a pair; a single digit or another
            // character forces the switch below.
            if (n >= 2) {
                m.par(it.codigo - '0', d[i + 1].codigo - '0');
                i += 2;
                continue;
            }
            m.trocar(it.codigo < 32 ? Sub::A : Sub::B);
        } else if (n >= 4) {
            // Taking one digit first leaves an even run, so no digit is stranded after the switch
            // to C. The loop then comes back with sub already C.
            if (n % 2 == 1) {
                m.caractere(it.codigo);
                ++i;
            }
            m.trocar(Sub::C);
            continue;
        }
        // The subset is switched rather than shifted, so following characters of the same kind
        // need no extra code.
        if (it.codigo < 32 && m.sub == Sub::B) {
            m.trocar(Sub::A);
        } else if (it.codigo >= 96 && it.codigo < 128 && m.sub == Sub::A) {
            m.trocar(Sub::B);
        }
        if (!m.caractere(it.codigo)) {
            m.r.ignorados << QStringLiteral("%1 não codificável em Code 128").arg(descrever(it.codigo));
        }
        ++i;
    }
    return m.fim();
}

}  // namespace velta::label_preview
