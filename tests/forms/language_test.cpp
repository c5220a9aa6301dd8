// The screens in the three languages: a browse screen and the lookup dialogs follow a language
// change while they are open, a descendant keeps its own captions across a change, a search
// still works with the operator items translated, and what a language lacks shows in Portuguese.

#include "frame/language.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "forms_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <utility>

namespace velta::test {
namespace {

using velta::frame::English;
using velta::frame::Portuguese;
using velta::frame::Spanish;

const QString kItemsSql = QStringLiteral("select id, nome, valor from public.t_item");

class LanguageTest : public FormsTest {
  protected:
    void TearDown() override {
        velta::frame::setLanguage(Portuguese);
        FormsTest::TearDown();
    }
};

TEST_F(LanguageTest, BrowseScreenFollowsEveryLanguageWhileOpen) {
    ItemBrowse browse;
    show(&browse);
    struct Case {
        int language;
        const char* novo;
        const char* altera;
        const char* localiza;
        const char* sair;
        const char* alteraHint;
        const char* listing;
    };
    const Case cases[] = {
        {Spanish, "&Nuevo", "&Edita", "En&contra", "&Salir", "Edita el registro actual", "Listado "},
        {English, "&New", "&Edit", "&Find", "E&xit", "Edits the current record", "Report "},
        {Portuguese, "&Novo", "&Altera", "&Localiza", "&Sair", "Altera o registro corrente", "Listagem "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        velta::frame::setLanguage(c.language);
        EXPECT_EQ(browse.B_Novo->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(browse.B_Altera->text(), QString::fromUtf8(c.altera));
        EXPECT_EQ(browse.B_Localiza->text(), QString::fromUtf8(c.localiza));
        EXPECT_EQ(browse.B_Sair->text(), QString::fromUtf8(c.sair));
        EXPECT_EQ(browse.B_Altera->toolTip(), QString::fromUtf8(c.alteraHint));
        EXPECT_EQ(browse.Altera1->text(), QString::fromUtf8(c.altera));  // the pop-up menu too
        EXPECT_EQ(velta::frame::tr("TF_EntryGrid5", "IDS_0"), QString::fromUtf8(c.listing));
    }
}

TEST_F(LanguageTest, LanguageRowOfTheSessionSwitchesAnOpenScreen) {
    ItemBrowse browse;
    show(&browse);
    sync("insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ(browse.B_Filtro->text(), QStringLiteral("&Filter"));
    sync();  // no rows: back to Portuguese
    EXPECT_EQ(browse.B_Filtro->text(), QStringLiteral("&Filtro"));
}

TEST_F(LanguageTest, LookupFollowsAChangeWhileShownAndStillSearches) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    ASSERT_NE(lookup, nullptr);
    QString cancel;
    QString title;
    QString operatorShown;
    script->onModal = [&](QWidget*, DialogRecord&) {
        velta::frame::setLanguage(English);
        cancel = lookup->B_Cancela->text();
        title = lookup->windowTitle();
        operatorShown = lookup->ComboBox2->currentText();
        lookup->Word_Search->setText(QStringLiteral("canh"));  // "Contains": Picanha only
        lookup->B_Localiza->click();
        return int(QDialog::Rejected);  // not reached when the search chose the row
    };
    EXPECT_EQ(lookup->Open(kItemsSql, 1, 2, 3, forms::pgWordSearch).toInt(), 4);
    EXPECT_EQ(cancel, QStringLiteral("&Cancel"));
    EXPECT_EQ(title, QStringLiteral("Search "));
    EXPECT_EQ(operatorShown, QStringLiteral("Contains"));
    velta::frame::setLanguage(Portuguese);
    EXPECT_EQ(lookup->B_Cancela->text(), QStringLiteral("&Cancela"));
    EXPECT_EQ(lookup->ComboBox2->itemText(2), QStringLiteral("Contendo"));
}

TEST_F(LanguageTest, LookupVariantsKeepTheirOwnCaptionsAcrossAChange) {
    forms::TF_PesquisaGlobal2* second = forms::F_PesquisaGlobal2();
    forms::TF_PesquisaGlobal5Report* report = forms::F_PesquisaGlobal5Report();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(report, nullptr);
    struct Case {
        int language;
        const char* search;  // the second lookup's search button, not the template's "Localizar"
        const char* selectAll;
        const char* active;
    };
    const Case cases[] = {
        {Spanish, "&Buscar", "Seleccionar todos", "Activos"},
        {English, "&Search", "Select all", "Active"},
        {Portuguese, "&Pesquisar", "Selecionar Todos", "Ativos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        velta::frame::setLanguage(c.language);
        EXPECT_EQ(second->B_Localiza->text(), QString::fromUtf8(c.search));
        EXPECT_EQ(second->Pesquisar1->text(), QString::fromUtf8(c.search));
        EXPECT_EQ(report->b_SelecionarTodos->text(), QString::fromUtf8(c.selectAll));
        EXPECT_EQ(report->chkAtivos->text(), QString::fromUtf8(c.active));
    }
}

TEST_F(LanguageTest, WhatALanguageLacksShowsInPortuguese) {
    velta::frame::setLanguage(Spanish);
    // A caption of a translated screen that has no Spanish entry.
    EXPECT_EQ(QCoreApplication::translate("velta::forms::TF_EntryGrid5", "Texto sem tradução"),
              QStringLiteral("Texto sem tradução"));
    // The test screen's own caption has no entry in any language.
    ItemBrowse browse;
    show(&browse);
    EXPECT_EQ(browse.caption(), QStringLiteral("Itens"));
    EXPECT_EQ(browse.B_Novo->text(), QStringLiteral("&Nuevo"));
}

// The translation files themselves: every entry of the screens' files is finished, and every
// message key of Portuguese has its Spanish and English text.
using Entries = std::map<std::pair<QString, QString>, QString>;  // (context, source) -> translation

Entries readTs(const QString& name, std::set<QString>* unfinished) {
    QFile file(QString::fromLocal8Bit(qgetenv("VELTA_SOURCE_DIR")) + QStringLiteral("/translations/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QXmlStreamReader xml(&file);
    Entries out;
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural message keeps its forms as child elements: their texts count together.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!type.isEmpty() || text.isEmpty()) {
                unfinished->insert(name + QLatin1Char(' ') + context + QStringLiteral(": ") + source);
            }
            out[{context, source}] = text;
        }
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString();
    return out;
}

TEST(TranslationFilesTest, EveryEntryIsFinishedAndEveryKeyHasAllLanguages) {
    std::set<QString> unfinished;
    const Entries es = readTs(QStringLiteral("velta_es.ts"), &unfinished);
    const Entries en = readTs(QStringLiteral("velta_en.ts"), &unfinished);
    const Entries keysPt = readTs(QStringLiteral("velta_keys_pt.ts"), &unfinished);
    const Entries keysEs = readTs(QStringLiteral("velta_keys_es.ts"), &unfinished);
    const Entries keysEn = readTs(QStringLiteral("velta_keys_en.ts"), &unfinished);
    EXPECT_TRUE(unfinished.empty())
        << QStringList(unfinished.begin(), unfinished.end()).join('\n').toStdString();
    for (const auto& [key, text] : es) {
        EXPECT_EQ(en.count(key), 1u) << key.first.toStdString() << ": " << key.second.toStdString();
        EXPECT_TRUE(key.first.startsWith(QLatin1String("velta::")))  // the class name tr() uses at run time
            << key.first.toStdString();
    }
    EXPECT_EQ(es.size(), en.size());
    for (const auto& [key, text] : keysPt) {
        EXPECT_EQ(keysEs.count(key), 1u) << key.first.toStdString() << ' ' << key.second.toStdString();
        EXPECT_EQ(keysEn.count(key), 1u) << key.first.toStdString() << ' ' << key.second.toStdString();
    }
}

}  // namespace
}  // namespace velta::test
