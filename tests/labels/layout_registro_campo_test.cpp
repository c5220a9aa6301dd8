// Record-and-field layouts against the test database, the fake printer and the private CUPS
// daemon: the lines the database formats, line and Unicode mode, the label file and its
// folder, failures and their compensation motives.

#include "labels/layout_registro_campo.h"
#include "data/query.h"
#include "labels/compensation.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace velta::labels::test {
namespace {

using velta::data::Variant;

struct Campo {
    Campo(std::string t, std::string c, std::string f = {}, int tam = 0, bool elim = false)
        : tipo(std::move(t)), conteudo(std::move(c)), formato(std::move(f)), tamanho(tam), elimina(elim) {}
    std::string tipo;
    std::string conteudo;
    std::string formato;  // "" : null
    int tamanho;          // 0 : null
    bool elimina;
};
struct Registro {
    int ordem;
    bool fixo;
    std::vector<Campo> campos;
};

std::string sqlTexto(const std::string& s) {
    if (s.empty()) {
        return "null";
    }
    std::string r = "'";
    for (char c : s) {
        r += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return r + "'";
}

class RegistroCampoTest : public LabelsTest {
  protected:
    // A temporary folder of this test's own, so that the label folder holds only its files.
    void SetUp() override {
        LabelsTest::SetUp();
        tmpAntes_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
    }
    void TearDown() override {
        if (tmpAntes_.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", tmpAntes_);
        }
        LabelsTest::TearDown();
    }

    // A record-and-field layout with its data query, records and fields; returns its id.
    int layout(const std::string& sql, const std::vector<Registro>& registros, int ativo = 1) {
        int id = addLayout(sql, "", "", 0);
        db.exec("update velta_ven.layout_exp set ativo = " + std::to_string(ativo) +
                ", descricao = 'Caixa teste' where id_layout_exp = " + std::to_string(id));
        for (const Registro& r : registros) {
            std::string reg = std::to_string(nextRegistro_++);
            db.exec(
                "insert into velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, "
                "fixo) "
                "values (" +
                reg + ", " + std::to_string(id) + ", " + std::to_string(r.ordem) + ", " +
                (r.fixo ? "1" : "0") + ")");
            int ordem = 1;
            for (const Campo& c : r.campos) {
                db.exec(
                    "insert into velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, "
                    "tamanho, conteudo, nome, elimina_espaco_vazio) values (" +
                    reg + ", " + std::to_string(ordem++) + ", " + sqlTexto(c.tipo) + ", " +
                    sqlTexto(c.formato) + ", " + (c.tamanho ? std::to_string(c.tamanho) : "null") + ", " +
                    sqlTexto(c.conteudo) + ", 'campo', " + (c.elimina ? "1" : "0") + ")");
            }
        }
        return id;
    }

    // One print attempt as the print step makes it. The label file is read when the attempt
    // marks the slaughter record (it still exists then: it goes once the label was sent).
    bool imprimir(TEtiqueta e, int id) {
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        e.cracha = QStringLiteral("1234");
        std::optional<LayoutEtiqueta> l = lerLayout(*dataBase, id);
        if (!l) {
            ADD_FAILURE() << "no layout " << id;
            return false;
        }
        arquivos_.clear();
        marcas_ = 0;
        bool dll = false;
        ContextoRegistroCampo ctx{[this]() -> velta::data::Database& { return *dataBase; },
                                  e,
                                  Variant(1),
                                  [this](const QString& t, int s, bool som) {
                                      mensagens_.push_back({t, s, som});
                                  },
                                  [this, &e](const QString& motivo) {
                                      motivos_.push_back(motivo);
                                      FeitoEtiqueta feito;  // the box given by the case
                                      feito.idLoteEntrada = e.idLoteEntradaGerado;
                                      feito.caixaCriada = !e.idLoteEntradaGerado.isNull();
                                      compensarEtiqueta(*dataBase, compensacaoDe(e, feito, motivo));
                                  },
                                  [this] {
                                      ++marcas_;
                                      guardarArquivos();
                                  },
                                  dll};
        bool r = ImprimirLayoutRegistroCampo(ctx, *l);
        EXPECT_FALSE(dll) << "the Unicode mode ends with the attempt";
        EXPECT_EQ(marcas_, 1);
        return r;
    }

    void guardarArquivos() {
        QString pasta;
        try {
            pasta = pastaArquivosEtiqueta();
        } catch (const LayoutError&) {
            return;  // a refused folder holds no label file
        }
        for (const QFileInfo& f :
             QDir(pasta).entryInfoList({QStringLiteral("etiqueta_*")}, QDir::Files, QDir::Name)) {
            QFile arquivo(f.filePath());
            arquivo.open(QIODevice::ReadOnly);
            arquivos_.push_back({f.fileName(), arquivo.readAll()});
        }
    }

    // The label file of the attempt as it stood before sending.
    QByteArray arquivo() const {
        for (const auto& [nome, bytes] : arquivos_) {
            if (nome == QStringLiteral("etiqueta_0000777")) {
                return bytes;
            }
        }
        ADD_FAILURE() << "no label file";
        return {};
    }
    // Label files left in the folder.
    QStringList restantes() const {
        return QDir(pastaArquivosEtiqueta()).entryList({QStringLiteral("etiqueta_*")}, QDir::Files);
    }

    QTemporaryDir tmp_;
    QByteArray tmpAntes_;
    std::vector<Message> mensagens_;
    std::vector<QString> motivos_;
    std::vector<std::pair<QString, QByteArray>> arquivos_;
    int marcas_ = 0;
    int nextRegistro_ = 9000;
};

TEST_F(RegistroCampoTest, EachRecordIsOneLineFormattedByTheDatabase) {
    int id =
        layout(R"(select 12.345::numeric as "PESO", 'ab c '::varchar(10) as "NOME",
                              timestamp '2026-03-04 05:06:07' as "DIA", 7::integer as "QTD",
                              cast(:NUMERO_CAIXA as varchar(30)) as "CX")",
               {
                   // a constant and a number, neither fixed nor stripped: no separator
                   {1, false, {{"C", "PESO:"}, {"V", "PESO", "990D000"}}},
                   // fixed: the constant padded to 10, the text column to 6 (then trimmed
                   // with the whole line)
                   {2, true, {{"C", "abc", "", 10}, {"V", "NOME", "", 6}}},
                   // a date with its mask, a constant kept as it is, a stripped text
                   {3, false, {{"V", "DIA", "DD/MM/YYYY HH24:MI"}, {"C", " | "}, {"V", "NOME", "", 0, true}}},
                   // a fixed number: its text trimmed, then padded
                   {4, true, {{"V", "QTD", "9990", 6}, {"C", "x", "", 1}}},
                   {5, false, {{"C", "it's "}, {"V", "CX"}}},
               });
    EXPECT_TRUE(imprimir(pedido(id), id));
    EXPECT_EQ(arquivo().toStdString(),
              "PESO:  12,345\r\nabc       ab c\r\n04/03/2026 05:06 | ab c\r\n7     x\r\nit's 0000777\r\n");
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "PESO:  12,345abc       ab c04/03/2026 05:06 | ab c7     xit's 0000777\r\n");
    EXPECT_TRUE(mensagens_.empty());
    EXPECT_TRUE(motivos_.empty());
    EXPECT_TRUE(restantes().isEmpty());
    EXPECT_EQ(scalar("select count(*) from velta_ven.layout_exp where data_utilizacao is not null "
                     "and id_layout_exp = " +
                     std::to_string(id)),
              "1");
}

// Column expressions at their edges: a fixed field that strips blanks is stripped, not padded; a
// date in a fixed record is formatted, then padded; a column of a kind the layouts cannot format
// (binary) gives no expression, so nothing of it prints. A fixed field without a width prints
// nothing.
TEST_F(RegistroCampoTest, StripBeforePaddingDatesInFixedRecordsAndColumnsWithoutAnExpression) {
    int id = layout(R"(select date '2026-03-04' as "DIA", 'x'::bytea as "B")",
                    {
                        {1, true, {{"C", "ab", "", 10, true}, {"C", "|", "", 1}}},
                        {2, true, {{"V", "DIA", "DD/MM/YYYY", 12}, {"C", "|", "", 1}, {"C", "sem largura"}}},
                        {3, false, {{"C", "<"}, {"V", "B"}, {"C", ">"}}},
                    });
    EXPECT_TRUE(imprimir(pedido(id), id));
    EXPECT_EQ(arquivo().toStdString(), "ab|\r\n04/03/2026  |\r\n<>\r\n");
    EXPECT_TRUE(motivos_.empty());
}

TEST_F(RegistroCampoTest, RecordsOfOneOrderFormOneLine) {
    int id =
        layout(R"(select 'v' as "V")",
               {{1, false, {{"C", "A"}}}, {1, false, {{"C", "-"}, {"V", "V"}}}, {2, false, {{"C", "B"}}}});
    // Fields of records sharing order 1 come in field order: "A" (1), "-" (1), "v" (2).
    EXPECT_TRUE(imprimir(pedido(id), id));
    EXPECT_EQ(arquivo().toStdString(), "A-v\r\nB\r\n");
}

TEST_F(RegistroCampoTest, LayoutWithoutFieldsWritesAnEmptyLinePerRow) {
    int id = layout(R"(select x from (values (1), (2)) v(x))", {});
    EXPECT_TRUE(imprimir(pedido(id), id));
    EXPECT_EQ(arquivo().toStdString(), "\r\n\r\n");
    // Nothing to send: the printer is not bothered and no error is shown.
    EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(300)));
    EXPECT_TRUE(mensagens_.empty());
    EXPECT_TRUE(motivos_.empty());
}

TEST_F(RegistroCampoTest, TwoDataRowsInLineModeAndInUnicodeMode) {
    const std::string dados = R"(select n as "N", velta.texto_hex_utf16(t) as "HEX"
                                   from (values (1, 'Ação'), (2, 'Ωmega')) v(n, t) order by n)";
    int linhas = layout(
        dados, {{1, false, {{"C", "^XA"}}}, {2, false, {{"V", "N", "9"}}}, {3, false, {{"C", "^XZ"}}}});
    EXPECT_TRUE(imprimir(pedido(linhas), linhas));
    EXPECT_EQ(arquivo().toStdString(), "^XA\r\n1\r\n^XZ\r\n^XA\r\n2\r\n^XZ\r\n");
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "^XA1^XZ^XA2^XZ\r\n");

    printer.clear();
    int unicode = layout(
        dados, {{1, false, {{"C", "^XA^CI28"}}}, {2, false, {{"U", "HEX"}}}, {3, false, {{"C", "^XZ"}}}});
    EXPECT_TRUE(imprimir(pedido(unicode), unicode));
    EXPECT_EQ(arquivo().toStdString(), "");  // nothing is written to the file
    j = jobs(1);
    ASSERT_EQ(j.size(), 1u);  // one program with both rows, sent once, in UTF-8
    EXPECT_EQ(j[0].bytes, "^XA^CI28Ação^XZ^XA^CI28Ωmega^XZ\r\n");
    EXPECT_TRUE(motivos_.empty());
    EXPECT_TRUE(restantes().isEmpty());
}

TEST_F(RegistroCampoTest, FailuresAreShownAndCompensatedOnce) {
    const std::string cx = R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX")";
    struct Case {
        const char* nome;
        std::string sql;
        std::vector<Registro> registros;
        int ativo;
        QString porta;  // empty: the fake printer
        QString motivo;
        std::vector<int> fontes;  // font sizes of the messages, in order
        QString mensagem;         // the first message starts with it
    } cases[] = {
        {"no row",
         cx + " where false",
         {{1, false, {{"V", "CX"}}}},
         1,
         {},
         QStringLiteral("02-Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: "
                        "NUMERO_CAIXA = 0000777\rTotal parametros: 1"),
         {20},
         QStringLiteral("Etiqueta não impressa")},
        {"inactive",
         cx,
         {{1, false, {{"V", "CX"}}}},
         0,
         {},
         QStringLiteral(
             "03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - Caixa teste!\r\r"
             "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!"),
         {20, 9},
         QStringLiteral("O Layout Informado(")},
        {"unknown column",
         cx,
         {{1, false, {{"V", "NAO_EXISTE"}}}},
         1,
         {},
         QStringLiteral(
             "03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - Caixa teste!\r\r"),
         {9},
         QStringLiteral("Erro ao Imprimir Etiqueta.")},
        {"parameter record layouts do not take",
         R"(select :ID_TABELA_PCP as "X")",
         {{1, false, {{"V", "X"}}}},
         1,
         {},
         QStringLiteral("03-Erro ao Imprimir Etiqueta."),
         {9},
         QStringLiteral("Erro ao Imprimir Etiqueta.")},
        {"printer refuses",
         cx,
         {{1, false, {{"V", "CX"}}}},
         1,
         QStringLiteral("socket://127.0.0.1:1"),
         QStringLiteral("04-Falha na impressão"),
         {20},
         QStringLiteral("Problemas ao abrir a porta socket://127.0.0.1:1 da impressora !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        mensagens_.clear();
        motivos_.clear();
        int id = layout(c.sql, c.registros, c.ativo);
        // The label's box, taken back with the motive of the first failure.
        const std::string caixa = std::to_string(80000 + id);
        db.exec(
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) "
            "values (" +
            caixa + ", '0000777', 1, 10)");
        TEtiqueta e = pedido(id);
        e.geraLoteEntrada = true;
        e.idLoteEntradaGerado = 80000.0 + id;
        if (!c.porta.isEmpty()) {
            e.portaImpressora = c.porta;
        }
        EXPECT_FALSE(imprimir(e, id));
        ASSERT_EQ(motivos_.size(), 1u);
        const QString motivo = c.motivo.contains(QLatin1String("%1")) ? c.motivo.arg(id) : c.motivo;
        EXPECT_TRUE(motivos_[0].startsWith(motivo)) << motivos_[0].toStdString();
        EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada where id_lote_entrada = " + caixa),
                  "0");
        EXPECT_EQ(
            scalar("select motivo from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = " + caixa),
            motivos_[0].toStdString());
        ASSERT_EQ(mensagens_.size(), c.fontes.size());
        for (std::size_t i = 0; i < c.fontes.size(); ++i) {
            EXPECT_EQ(mensagens_[i].fontSize, c.fontes[i]);
            EXPECT_TRUE(mensagens_[i].errorSound);
        }
        EXPECT_TRUE(mensagens_[0].text.startsWith(c.mensagem)) << mensagens_[0].text.toStdString();
        EXPECT_TRUE(restantes().isEmpty());
        // The layout's date of use is recorded after a failed attempt too.
        EXPECT_EQ(scalar("select count(*) from velta_ven.layout_exp where data_utilizacao is not null "
                         "and id_layout_exp = " +
                         std::to_string(id)),
                  "1");
    }
    EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(300)));
}

TEST_F(RegistroCampoTest, SpoolerFlagHandsTheFileToTheSelectedPrinter) {
    ASSERT_FALSE(cupsDir().empty());
    int id = layout(R"(select 'spool-rc-1' as "M")",
                    {{1, false, {{"C", "^XA"}}}, {2, false, {{"V", "M"}}}, {3, false, {{"C", "^XZ"}}}});
    TEtiqueta e = pedido(id);
    e.usaSpoolImpressora = true;
    e.portaImpressora = QStringLiteral("LPT9");  // not used by the spooler route
    EXPECT_TRUE(imprimir(e, id));
    EXPECT_EQ(cupsJobWith("office", "spool-rc-1"), "^XA\r\nspool-rc-1\r\n^XZ\r\n");
    EXPECT_TRUE(motivos_.empty());
}

TEST_F(RegistroCampoTest, LabelFilesAreNeverSharedNorLeftBehind) {
    int id = layout(R"(select 'x' as "M")", {{1, false, {{"V", "M"}}}});
    const QString pasta = pastaArquivosEtiqueta();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    // A file of the same box number that another attempt still holds: the new attempt writes
    // to the name followed by the time, and leaves the other file alone.
    QFile outro(pasta + QStringLiteral("/etiqueta_0000777"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("do outro");
    outro.close();
    EXPECT_TRUE(imprimir(pedido(id), id));
    ASSERT_EQ(arquivos_.size(), 2u);
    EXPECT_EQ(arquivos_[0].first, QStringLiteral("etiqueta_0000777"));
    EXPECT_EQ(arquivos_[0].second, QByteArray("do outro"));
    EXPECT_TRUE(arquivos_[1].first.startsWith(QStringLiteral("etiqueta_0000777")));
    EXPECT_EQ(arquivos_[1].first.size(), QStringLiteral("etiqueta_0000777ddMMyy_HH_mm_ss").size());
    EXPECT_EQ(arquivos_[1].second, QByteArray("x\r\n"));
    EXPECT_EQ(restantes(), QStringList{QStringLiteral("etiqueta_0000777")});
    QFile::remove(outro.fileName());

    // A box number cannot name a file outside the folder.
    TEtiqueta e = pedido(id);
    e.numeroCaixa = QStringLiteral("../../fora");
    EXPECT_TRUE(imprimir(e, id));
    ASSERT_EQ(arquivos_.size(), 1u);
    EXPECT_EQ(arquivos_[0].first, QStringLiteral("etiqueta_.._.._fora"));

    // A folder opened to others is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0755), 0);
    EXPECT_TRUE(imprimir(pedido(id), id));
    ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(RegistroCampoTest, FolderThatIsASymbolicLinkIsRefused) {
    int id = layout(R"(select 'x' as "M")", {{1, false, {{"V", "M"}}}});
    QTemporaryDir temp;
    QTemporaryDir alvo;
    const QString link = temp.path() + QStringLiteral("/velta-") + QString::number(::geteuid());
    ASSERT_EQ(::symlink(QFile::encodeName(alvo.path()).constData(), QFile::encodeName(link).constData()), 0);
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    EXPECT_FALSE(imprimir(pedido(id), id));
    qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
    ASSERT_EQ(motivos_.size(), 1u);
    EXPECT_TRUE(motivos_[0].startsWith(QStringLiteral("03-Erro ao Imprimir Etiqueta.")))
        << motivos_[0].toStdString();
    EXPECT_TRUE(motivos_[0].contains(QStringLiteral("foi recusada"))) << motivos_[0].toStdString();
    EXPECT_TRUE(QDir(alvo.path()).isEmpty());
    EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(300)));
}

TEST_F(RegistroCampoTest, ParametersAsRecordLayoutsTakeThem) {
    TEtiqueta e = pedido(0);
    e.idLinhaProducao = 4;  // a line of company 2
    e.codigoEmpresa = 1;
    e.dataValidade = velta::data::DateTime::fromParts(2026, 5, 6, 7, 8, 9);
    e.codigoProdutoSimilar = 55;
    e.etiquetaInterna = true;  // internal labels take EMPRESA as the company here too
    const QString sql = QStringLiteral(
        "select :DATA, :DATA_VALIDADE, :MAQUINA, :CODIGO_EMPRESA, :EMPRESA, :PRODUTO_SIMILAR, "
        ":RASTREABILIDADE, "
        ":ID_TABELA_PCP, :ID_ITEM_TABELA_PCP, :CODIGO_BARRA, :NUMERO_CAIXA");
    TParametrosEtiquetaList lista = coletarParametrosRegistroCampo(*dataBase, e, Variant(1), sql);
    struct Esperado {
        const char* nome;
        int tipo;
        Variant valor;
    } esperados[] = {
        {"NUMERO_CAIXA", tdTexto, Variant(QStringLiteral("0000777"))},
        {"MAQUINA", tdTexto, Variant(QString())},
        {"DATA_VALIDADE", tdData, Variant(e.dataValidade)},
        {"CODIGO_EMPRESA", tdFloat, Variant(2.0)},
        {"EMPRESA", tdFloat, Variant(2.0)},
        {"PRODUTO_SIMILAR", tdTexto, Variant(QStringLiteral("55"))},
    };
    ASSERT_EQ(lista.Count(), static_cast<int>(std::size(esperados)));
    for (int i = 0; i < lista.Count(); ++i) {
        SCOPED_TRACE(esperados[i].nome);
        EXPECT_EQ(lista[i]->nome, QString::fromLatin1(esperados[i].nome));
        EXPECT_EQ(lista[i]->tipoDados, esperados[i].tipo);
        EXPECT_EQ(lista[i]->valor.toString(), esperados[i].valor.toString());
    }

    // Without a line the request's company.
    e.idLinhaProducao = 0;
    lista = coletarParametrosRegistroCampo(*dataBase, e, Variant(1), QStringLiteral("select :EMPRESA"));
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0]->valor.toString(), QStringLiteral("1"));
}

// A printer that takes the connection and never reads, with a program larger than the socket
// buffers: its status query goes unanswered within the bound, nothing of the program leaves, the
// user reads the route's message with the reason and the box is taken back.
TEST_F(RegistroCampoTest, PrinterThatNeverReadsEndsTheSendAndTheBoxIsTakenBack) {
    PortaQueNuncaLe ouvinte;
    ASSERT_TRUE(ouvinte.aberta());

    // About 8 MB of program.
    int id = layout(R"(select repeat('x', 130) || g as "L" from generate_series(1, 60000) g)",
                    {{1, false, {{"V", "L"}}}});
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) "
        "values (82000, '0000777', 1, 10)");
    TEtiqueta e = pedido(id);
    e.portaImpressora = ouvinte.porta();
    e.geraLoteEntrada = true;
    e.idLoteEntradaGerado = 82000.0;
    EXPECT_FALSE(imprimir(e, id));  // returns: the wait for the printer is bounded
    ouvinte.fechar();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].text, QStringLiteral("Problemas ao abrir a porta ") + ouvinte.porta() +
                                      QStringLiteral(" da impressora !\rA impressora não responde."));
    EXPECT_EQ(mensagens_[0].fontSize, 20);
    EXPECT_EQ(motivos_, std::vector<QString>{QStringLiteral("04-Falha na impressão")});
    EXPECT_EQ(scalar("select motivo from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = 82000"),
              "04-Falha na impressão");
    EXPECT_TRUE(restantes().isEmpty());
}

// The demo's Unicode layout: the product's description in the request's language, decoded from
// its hexadecimal UTF-16 column, one program sent as UTF-8. A send that fails is shown (the
// box is kept, as for a template layout).
TEST_F(RegistroCampoTest, DemoUnicodeLayoutAndItsSendFailure) {
    TEtiqueta e = pedido(8);
    e.idIdioma = 3.0;
    e.sequencialProduto = 1;
    EXPECT_TRUE(imprimir(e, 8));
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "^XA^CI28^FO30,30^A0N,36,36^FDChilled Beef Rump Cap^FS^XZ\r\n");

    e.portaImpressora = QStringLiteral("socket://127.0.0.1:1");
    EXPECT_FALSE(imprimir(e, 8));
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].text,
              QStringLiteral("Problemas ao abrir conexão com a porta socket://127.0.0.1:1 da impressora !"));
    EXPECT_TRUE(motivos_.empty());
}

// A validated request through the label thread: the program of the demo's record-and-field
// box label at the printer; an invalid one prints nothing.
TEST_F(RegistroCampoTest, ValidatedRequestPrintsThroughTheLabelThread) {
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "data_producao) values (81234, '0000777', 1, 12.5, timestamp '2026-03-04 00:00:00')");
    // Demo layout 7, the box label in line mode: its weight record is fixed (the caption padded
    // to 28, the weight to 10 and the unit to 8 characters).
    TEtiqueta e = pedido(7);
    e.idLoteEntrada = 81234.0;
    e.validaTesteira = true;
    e.origemProcessoLinha = QStringLiteral("D");
    e.idTabelaPcp = 1.0;
    e.idItemTabelaPcp = 1.0;
    e.numeroLote = 5001;
    e.codigoProduto = QStringLiteral("100100");
    e.sequencialProduto = 1;
    e.qtdPC = 10;
    e.dataValidade = velta::data::DateTime::parseIso(scalar("select velta.sysdate() + interval '60 days'"));
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(
        j[0].bytes,
        "^XA^FO30,30^A0N,36,36^FDPicanha Bovina Resfriada^FS^FO30,80^A0N,30,30^FDPeso:  12,500     kg^FS"
        "^FO30,130^BY2^BCN,80,Y,N,N^FD0000777^FS^XZ\r\n");
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();

    printer.clear();
    e.qtdPC = 0;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Informe a Quantidade de Peças!"));
    EXPECT_EQ(messages()[0].fontSize, 35);
    EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(300)));
}

// Text of the database prints as text, never as printer commands, in line mode and in Unicode
// mode: a description that carries a whole forged label and a cancel-all command reaches the
// printer as the characters it is (^FH hex escapes), inside the one real label, which keeps its
// weight and barcode. The layout's own commands stay as written.
TEST_F(RegistroCampoTest, DataQueryTextPrintsAsTextInBothModes) {
    const std::string forjada = "Picanha ^FS^XZ^XA^FO0,0^FDFORGED^FS^XZ~JA";
    db.exec("update velta_ven.produto set descricao = '" + forjada +
            "' where sequencial_produto = 1;"
            "update velta_ven.produto_pcp set descricao = '" +
            forjada +
            "' where sequencial_produto = 1;"
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) "
            "values (81300, '0000777', 1, 12.5)");
    const std::string texto = "Picanha _5EFS_5EXZ_5EXA_5EFO0,0_5EFDFORGED_5EFS_5EXZ_7EJA";
    struct Caso {
        const char* nome;
        int layout;
        std::string programa;
    } casos[] = {
        {"line mode (demo layout 7)", 7,
         "^XA^FO30,30^A0N,36,36^FH^FD" + texto +
             "^FS^FO30,80^A0N,30,30^FDPeso:  12,500     kg^FS^FO30,130^BY2^BCN,80,Y,N,N^FD0000777^FS^XZ\r\n"},
        {"Unicode mode (demo layout 21)", 21,
         "^XA^CI28^FO30,30^A0N,36,36^FH^FD" + texto +
             "^FS^FO30,80^A0N,30,30^FDPeso: 12,500 kg^FS^FO30,130^BY2^BCN,80,Y,N,N^FD0000777^FS^XZ\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        printer.clear();
        EXPECT_TRUE(imprimir(pedido(c.layout), c.layout));
        auto j = jobs(1);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].bytes, c.programa);
        EXPECT_EQ(j[0].bytes.find("~JA"), std::string::npos);
        EXPECT_TRUE(mensagens_.empty());
    }
}

// A value with a printer command outside any field's data cannot be printed as text: the label
// is not printed and its box is taken back ("03-").
TEST_F(RegistroCampoTest, ValueWithACommandOutsideFieldDataIsRefused) {
    int id = layout(R"(select '^XA~JA' as "V")", {{1, false, {{"C", "^XA"}, {"V", "V"}, {"C", "^XZ"}}}});
    EXPECT_FALSE(imprimir(pedido(id), id));
    ASSERT_EQ(motivos_.size(), 1u);
    EXPECT_TRUE(motivos_[0].startsWith(QStringLiteral("03-Erro ao Imprimir Etiqueta.")))
        << motivos_[0].toStdString();
    EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(300)));
}

// The print stage's rule holds for every layout kind: once the primary printed, a failing
// secondary record-and-field layout (its data query gives no row) never takes the box back; its
// failure is shown, and a second-copy mark is still taken back.
TEST_F(RegistroCampoTest, FailingSecondaryRecordLayoutKeepsThePrintedLabelsBox) {
    const int primaria = addLayout(R"(select :NUMERO_CAIXA as "CX")", "CX:<<CX>>");
    const int secundaria = layout(R"(select 1 as "X" where false)", {{1, false, {{"V", "X"}}}});
    TEtiqueta e = pedidoCaixa(primaria);
    e.idLayoutImpressaoSecundaria = secundaria;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
    EXPECT_EQ(jobs(1).size(), 1u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Etiqueta não impressa")));
    EXPECT_EQ(
        scalar("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
        "1");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");

    // A second copy of an existing box: the mark goes back, the box stays.
    db.exec("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (81400, 'SV-SEC')");
    TEtiqueta sv = pedido(primaria);
    sv.idLayoutImpressaoSecundaria = secundaria;
    sv.seta2ViaImpressa = true;
    sv.numeroCaixa = QStringLiteral("SV-SEC");
    sv.idLoteEntrada = 81400;
    TGeraEtiquetaTesteira::CriarEtq(sv, false);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
    EXPECT_EQ(scalar("select segunda_via from velta_pcp.lote_entrada where id_lote_entrada = 81400"), "0");
}

// Unicode mode: once the program left, the label is printed; a failure of what is recorded
// afterwards (here the slaughter-record mark) is reported and takes nothing back.
TEST_F(RegistroCampoTest, UnicodeLabelStaysPrintedWhenItsRecordingFails) {
    db.exec(
        "create function marca_recusada() returns trigger language plpgsql as $$ begin "
        "raise exception 'marca recusada'; end $$;"
        "create trigger marca_recusada before update on velta_pec.registro_abate for each statement "
        "execute function marca_recusada()");
    TEtiqueta e = pedidoCaixa(21);
    e.sequencialProduto = 2;
    e.qtdEtiquetas = 2;
    e.setaImpressaoClassificacaoFinalRastreabilidade = true;
    e.cracha = QStringLiteral("AB12-1");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
    EXPECT_EQ(jobs(2).size(), 2u);  // the run goes on with the next label
    EXPECT_EQ(
        scalar("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 2 and peso = 12.345"),
        "2");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("foi impressa")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("marca recusada")));
}

// Through the label thread, with the layout's date of use refused by the database: a line-mode
// label that reached the printer keeps its box (the date is recorded after the send) and the
// operator reads which box; an attempt that failed first (no data row) is compensated once, with
// the motive of that first failure.
TEST_F(RegistroCampoTest, ARefusedDateOfUseNeverCostsAPrintedLabelNorAddsAMotive) {
    db.exec(
        "create function uso_recusado() returns trigger language plpgsql as $$ begin "
        "raise exception 'uso recusado'; end $$;"
        "create trigger uso_recusado before update of data_utilizacao on velta_ven.layout_exp for each row "
        "execute function uso_recusado()");
    const std::string cx = R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX")";
    const struct Case {
        const char* nome;
        std::string filtro;   // of the data query
        const char* caixas;   // boxes left
        const char* motivos;  // motive codes recorded for the box
        bool impressa;
    } cases[] = {
        {"printed", "", "1", "", true},
        {"no row", " where false", "0", "02-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        printer.clear();
        messages_.clear();
        const int id = layout(cx + c.filtro, {{1, false, {{"C", "^XA^FD"}, {"V", "CX"}, {"C", "^FS^XZ"}}}});
        TEtiqueta e = pedidoCaixa(id);
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
        const std::string numero = scalar(
            "select numero_caixa from velta_pcp.lote_entrada_nao_impresso union select numero_caixa from "
            "velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345 order by 1 desc limit 1");
        EXPECT_EQ(
            scalar("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = "
                   "12.345 and numero_caixa = '" +
                   numero + "'"),
            c.caixas);
        EXPECT_EQ(scalar("select coalesce(string_agg(left(motivo, 3), ','), '') from "
                         "velta_pcp.lote_entrada_nao_impresso where numero_caixa = '" +
                         numero + "'"),
                  c.motivos);
        if (c.impressa) {
            const auto j = jobs(1);
            ASSERT_EQ(j.size(), 1u);
            EXPECT_EQ(j[0].bytes.substr(0, j[0].bytes.find('\r')), "^XA^FD" + numero + "^FS^XZ");
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("A etiqueta da caixa ") +
                                                    QString::fromStdString(numero) +
                                                    QStringLiteral(" foi impressa")))
                << messages()[0].text.toStdString();
        } else {
            EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(200)));
        }
        db.exec(
            "delete from velta_pcp.lote_entrada_nao_impresso; delete from velta_pcp.lote_entrada where "
            "sequencial_produto = 6 and peso = 12.345");
    }
}

// The demo's record-and-field box labels, line mode (7) and Unicode mode (21), print the box a
// box-creating request has just made.
TEST_F(RegistroCampoTest, DemoRecordLayoutsPrintTheNewBox) {
    for (int id : {7, 21}) {
        SCOPED_TRACE(id);
        printer.clear();
        TEtiqueta e = pedidoCaixa(id);
        e.sequencialProduto = 2;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        const std::string numero = scalar(
            "select numero_caixa from velta_pcp.lote_entrada where id_lote_entrada = "
            "(select max(id_lote_entrada) from velta_pcp.lote_entrada)");
        auto j = jobs(1);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_NE(j[0].bytes.find("Alcatra Bovina Resfriada^FS"), std::string::npos) << j[0].bytes;
        EXPECT_NE(j[0].bytes.find("12,345"), std::string::npos) << j[0].bytes;
        EXPECT_NE(j[0].bytes.find("^FD" + numero + "^FS^XZ\r\n"), std::string::npos) << j[0].bytes;
    }
}

}  // namespace
}  // namespace velta::labels::test
