// velta-label-preview: a label program, or a layout with parameter values, drawn as the printer
// would print it, to PNG and/or PDF. A layout is expanded by the label engine's own expansion
// (template layouts over their data query; record-and-field layouts through theirs) in a
// read-only transaction that is rolled back: nothing is written and nothing reaches a printer.
//
//   velta-label-preview --file label.zpl [--resolution 1|2|3] [--png out.png] [--pdf out.pdf]
//   velta-label-preview --conninfo "host=... dbname=..." --layout 20 --param NUMERO_CAIXA=...
//                       [--param NAME=VALUE ...] [--resolution 1|2|3] [--png ...] [--pdf ...]
//   velta-label-preview --compare A.zpl B.zpl --png diff.png [--resolution 1|2|3]
//   velta-label-preview --compare --conninfo "..." --layout 20 --layout 21 --param ... --png diff.png
//
// --compare draws both programs (two files, or two layouts with the same parameters) and, label by label, A,
// B and their difference side by side (dark in both: black; in A only: red; in B only: blue), and prints each
// element that moved, changed size or data, or is in one program only.
//
// Prints each label's size, its copies, what was not drawn, the settings that leave no mark and
// the problems the GS1 check found in the GS1 symbols; --show-program also prints the program.
// Exits 1 when the layout cannot be expanded or a file cannot be written, 2 on usage, 3 when a
// GS1 symbol has a problem (the files are written all the same).

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "label_preview/comparacao.h"
#include "label_preview/previsao_layout.h"
#include "label_preview/zpl_render.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringDecoder>

#include <cstdio>

namespace {

// A program file as the printer reads it: UTF-8 when it is valid UTF-8, else Windows-1252 (the
// label files of record-and-field layouts).
QString lerPrograma(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (!utf8.hasError()) {
        return texto;
    }
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252(bytes)) : QString::fromLatin1(bytes);
}

// --compare: label by label, the picture of A, B and their difference, and what differs.
int compararProgramas(const QString& a, const QString& b, const QString& png, int ppm) {
    const velta::label_preview::ProgramaRenderizado r[2] = {
        velta::label_preview::renderizarZpl(a, velta::label_preview::OpcoesRender{ppm}),
        velta::label_preview::renderizarZpl(b, velta::label_preview::OpcoesRender{ppm})};
    const std::size_t n = std::max(r[0].etiquetas.size(), r[1].etiquetas.size());
    if (r[0].etiquetas.size() != r[1].etiquetas.size()) {
        std::printf("labels: %zu in A, %zu in B\n", r[0].etiquetas.size(), r[1].etiquetas.size());
    }
    const QFileInfo info(png);
    for (std::size_t i = 0; i < n; ++i) {
        const velta::label_preview::EtiquetaRenderizada vazia;
        const auto& ea = i < r[0].etiquetas.size() ? r[0].etiquetas[i] : vazia;
        const auto& eb = i < r[1].etiquetas.size() ? r[1].etiquetas[i] : vazia;
        const velta::label_preview::Comparacao c = velta::label_preview::compararEtiquetas(ea, eb);
        std::printf("label %zu: %lld dot(s) differ\n", i + 1, static_cast<long long>(c.pontosDiferentes));
        for (const QString& d : c.diferencas) {
            std::printf("label %zu: %s\n", i + 1, qPrintable(d));
        }
        const QString nome = i == 0 ? png
                                    : info.path() + u'/' + info.completeBaseName() +
                                          QStringLiteral("-%1.").arg(i + 1) +
                                          (info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix());
        if (c.imagem.isNull() || !c.imagem.save(nome, "PNG")) {
            std::fprintf(stderr, "velta-label-preview: Não foi possível gravar o arquivo \"%s\"\n",
                         qPrintable(nome));
            return 1;
        }
    }
    if (n == 0) {
        std::fprintf(stderr, "velta-label-preview: neither program has a label (^XA...^XZ)\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // It draws into files and never shows a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Draws label programs as the printer would, to PNG or PDF."));
    cli.addHelpOption();
    const QCommandLineOption arquivo(QStringLiteral("file"), QStringLiteral("a label program file"),
                                     QStringLiteral("path"));
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("label layout id (twice with --compare)"),
                                    QStringLiteral("id"));
    const QCommandLineOption param(QStringLiteral("param"),
                                   QStringLiteral("a parameter of the layout's data query (repeatable)"),
                                   QStringLiteral("NAME=VALUE"));
    const QCommandLineOption empresa(QStringLiteral("company"),
                                     QStringLiteral("the session's company (velta.pkg_velta__set_empresa)"),
                                     QStringLiteral("code"));
    const QCommandLineOption resolucao(
        QStringLiteral("resolution"),
        QStringLiteral("printer resolution code: 1 (8 dots/mm), 2 (12), 3 (24)"), QStringLiteral("code"),
        QStringLiteral("1"));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("PNG file (more labels: name-2.png...)"),
                                 QStringLiteral("path"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF file, one page per label"),
                                 QStringLiteral("path"));
    const QCommandLineOption mostrar(QStringLiteral("show-program"), QStringLiteral("print the program too"));
    const QCommandLineOption comparar(
        QStringLiteral("compare"),
        QStringLiteral("draw two program files (A.zpl B.zpl) or two layouts and their difference"));
    cli.addOptions({arquivo, conninfo, layout, param, empresa, resolucao, png, pdf, mostrar, comparar});
    cli.addPositionalArgument(QStringLiteral("A.zpl B.zpl"), QStringLiteral("the programs --compare draws"));
    cli.process(app);
    const bool comparando = cli.isSet(comparar);
    const QStringList layouts = cli.values(layout);
    QStringList arquivos = cli.positionalArguments();
    if (comparando) {
        // Two files, or two layouts expanded with the same parameters.
        const bool porArquivos = arquivos.size() == 2 && layouts.isEmpty();
        const bool porLayouts = arquivos.isEmpty() && layouts.size() == 2 && cli.isSet(conninfo);
        if ((!porArquivos && !porLayouts) || !cli.isSet(png) || cli.isSet(arquivo)) {
            std::fprintf(stderr,
                         "velta-label-preview: --compare A.zpl B.zpl --png out.png, or --compare "
                         "--conninfo ... --layout A --layout B --png out.png\n");
            return 2;
        }
    } else if (cli.isSet(arquivo) == !layouts.isEmpty() || layouts.size() > 1 || !arquivos.isEmpty() ||
               (!layouts.isEmpty() && !cli.isSet(conninfo)) || (!cli.isSet(png) && !cli.isSet(pdf))) {
        std::fprintf(stderr,
                     "velta-label-preview: give --file or --layout with --conninfo, and --png or --pdf\n");
        return 2;
    } else if (cli.isSet(arquivo)) {
        arquivos = QStringList{cli.value(arquivo)};
    }

    QStringList programas;
    const QString codigo = cli.value(resolucao);
    for (const QString& nome : std::as_const(arquivos)) {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "velta-label-preview: %s: %s\n", qPrintable(f.fileName()),
                         qPrintable(f.errorString()));
            return 1;
        }
        programas << lerPrograma(f.readAll());
    }
    if (!layouts.isEmpty()) {
        try {
            velta::labels::TParametrosEtiquetaList parametros;
            for (const QString& p : cli.values(param)) {
                const qsizetype igual = p.indexOf(u'=');
                if (igual <= 0) {
                    std::fprintf(stderr, "velta-label-preview: --param %s: NAME=VALUE expected\n",
                                 qPrintable(p));
                    return 2;
                }
                // Untyped: the data query's own comparisons and casts decide.
                parametros.Add(
                    std::make_unique<velta::labels::TParametrosEtiqueta>(velta::labels::TParametrosEtiqueta{
                        p.left(igual).trimmed(), velta::data::Variant(p.mid(igual + 1)), 0}));
            }
            velta::data::Database db(QStringLiteral("Data_Base"));
            db.open(cli.value(conninfo));
            if (cli.isSet(empresa)) {
                velta::data::executeSql(
                    db, QStringLiteral("select velta.pkg_velta__set_empresa(:empresa)"),
                    {{QStringLiteral("empresa"), velta::data::Variant(cli.value(empresa).toInt())}});
            }
            for (const QString& id : layouts) {
                velta::label_preview::ProgramasLayout expandido;
                velta::label_preview::semGravar(db, true, [&] {
                    expandido = velta::label_preview::expandirLayout(
                        db, id.toDouble(),
                        [&](const QString&) {
                            velta::labels::TParametrosEtiquetaList copia;
                            for (int i = 0; i < parametros.Count(); ++i) {
                                copia.Add(
                                    std::make_unique<velta::labels::TParametrosEtiqueta>(*parametros[i]));
                            }
                            return copia;
                        },
                        codigo);
                });
                std::printf("layout %s - %s (resolution %s): %lld label program(s)\n", qPrintable(id),
                            qPrintable(expandido.descricao), qPrintable(expandido.resolucao),
                            static_cast<long long>(expandido.programas.size()));
                programas << expandido.programas.join(QStringLiteral("\n"));
            }
        } catch (const velta::data::Error& e) {
            std::fprintf(stderr, "velta-label-preview: %s\n", qPrintable(e.userText()));
            return 1;
        }
    }
    if (comparando) {
        return compararProgramas(programas[0], programas[1], cli.value(png),
                                 velta::label_preview::pontosPorMm(codigo));
    }
    const QString programa = programas.value(0);
    if (cli.isSet(mostrar)) {
        std::printf("%s\n", qPrintable(programa));
    }

    velta::label_preview::OpcoesRender opcoes;
    opcoes.pontosPorMm = velta::label_preview::pontosPorMm(codigo);
    const velta::label_preview::ProgramaRenderizado r = velta::label_preview::renderizarZpl(programa, opcoes);
    for (std::size_t i = 0; i < r.etiquetas.size(); ++i) {
        const auto& e = r.etiquetas[i];
        std::printf("label %zu: %.1f x %.1f mm (%d x %d dots at %d dots/mm), %d cop%s\n", i + 1,
                    e.larguraMm(), e.comprimentoMm(), e.larguraPontos, e.comprimentoPontos, e.pontosPorMm,
                    e.copias, e.copias == 1 ? "y" : "ies");
    }
    for (const QString& n : r.todosNaoDesenhados()) {
        std::printf("not drawn: %s\n", qPrintable(n));
    }
    for (const QString& n : r.todosSemEfeito()) {
        std::printf("no effect on the picture: %s\n", qPrintable(n));
    }
    const QStringList gs1 = r.todosProblemasGs1();
    for (const QString& n : gs1) {
        std::printf("GS1: %s\n", qPrintable(n));
    }
    if (r.etiquetas.empty()) {
        std::fprintf(stderr, "velta-label-preview: the program has no label (^XA...^XZ)\n");
        return 1;
    }
    QString erro;
    if (cli.isSet(png) && !velta::label_preview::salvarPng(r, cli.value(png), &erro)) {
        std::fprintf(stderr, "velta-label-preview: %s\n", qPrintable(erro));
        return 1;
    }
    if (cli.isSet(pdf) && !velta::label_preview::salvarPdf(r, cli.value(pdf), &erro)) {
        std::fprintf(stderr, "velta-label-preview: %s\n", qPrintable(erro));
        return 1;
    }
    if (!gs1.isEmpty()) {
        std::fprintf(stderr, "velta-label-preview: %lld GS1 problem(s)\n",
                     static_cast<long long>(gs1.size()));
        return 3;
    }
    return 0;
}
