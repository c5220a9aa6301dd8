/*
 * Gives the screens of a line's child rows their shared dialogs, key handling and colour box. Two
 * event filters do the key work: one turns F3 into a button click, the other claims a grid's keys
 * before Qt treats them as shortcuts, and tecla then runs the action. The colour box shows what
 * its bound field holds and writes to it only through escolhe. A flag keeps its refresh from
 * running while the list is being changed.
 */
#include "production_line/linha_sub_telas.h"

#include "forms/lookup_dialogs.h"
#include "forms/pesquisa_global5.h"
#include "production_line/dialog_messages.h"
#include "ui/db_grid.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>

namespace velta::production_line {

// The focus moves after the message call, and only to a widget that is enabled and visible. A null
// foco just shows the message.
void mostraRecusa(const Recusa& r, QWidget* foco) {
    DialogMessages(foco).show(r.forma, r.mensagem);
    if (foco != nullptr && foco->isEnabled() && foco->isVisible()) {
        foco->setFocus(Qt::OtherFocusReason);
    }
}

// A missing dialog also gives a null value, so callers handle it like a cancelled search.
data::Variant abrePesquisa(const LookupRequest& p) {
    forms::TF_PesquisaGlobal5* dlg = forms::F_PesquisaGlobal5();
    if (dlg == nullptr) {
        return {};
    }
    return dlg->Open(p.sql, p.params, 1, p.defaultField, p.defaultOperator, forms::pgWordSearch);
}

namespace {

// Owned by the edit and destroyed with it. The button may go earlier, so it is held in a QPointer
// that turns null.
class F3Filtro : public QObject {
  public:
    F3Filtro(QLineEdit* edit, QToolButton* botao, bool sempre)
        : QObject(edit), botao_(botao), sempre_(sempre) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QToolButton* botao = botao_.data();  // read once: the check and the use see the same button
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 &&
            botao != nullptr) {
            if (sempre_ || botao->isEnabled()) {
                botao->click();
            }
            // F3 is used up even when no click was made, so it does not travel on to the screen.
            // Once the button is gone the key passes normally.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QToolButton> botao_;
    bool sempre_;
};

}  // namespace

void f3ClicaBotao(QLineEdit* edit, QToolButton* botao, bool sempre) {
    // The edit owns the filter through its parent, so nobody has to delete it.
    edit->installEventFilter(new F3Filtro(edit, botao, sempre));
}

// ---- MenuDaGrade

MenuDaGrade::MenuDaGrade(ui::DBGrid* grade, QMenu* menu, QAction* adiciona, QAction* modifica,
                         QAction* exclui)
    : QObject(grade), grade_(grade), adiciona_(adiciona), modifica_(modifica), exclui_(exclui) {
    // The menu and the actions are kept as plain pointers and must outlive this object; only the
    // grid is guarded.
    grade->view()->installEventFilter(this);
    grade->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    QTableView* view = grade->view();  // the signal's sender: it lives as long as the connection
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint& pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
    connect(grade, &ui::DBGrid::doubleClicked, modifica, &QAction::trigger);
}

QAction* MenuDaGrade::acaoDa(QKeyEvent* event) const {
    // Only these three modifiers count. Enter on the numeric keypad also carries Qt's keypad
    // modifier, which would fail the NoModifier test if it were not masked out.
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        return adiciona_;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        return modifica_;
    }
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        return exclui_;
    }
    return nullptr;
}

bool MenuDaGrade::tecla(QKeyEvent* event) {
    QWidget* foco = QApplication::focusWidget();
    // A cell editor opened inside the grid is a descendant, so the grid's keys apply there too.
    if (grade_ == nullptr || foco == nullptr || !(foco == grade_ || grade_->isAncestorOf(foco))) {
        return false;
    }
    QAction* a = acaoDa(event);
    if (a == nullptr || !a->isVisible()) {
        return false;  // a hidden item leaves its key to the screen (Enter moves on)
    }
    // A visible but disabled action still uses up its key, so the screen does not act on it
    // instead.
    if (a->isEnabled()) {
        a->trigger();
    }
    return true;
}

bool MenuDaGrade::eventFilter(QObject* watched, QEvent* event) {
    // The grid's keys come before the screen's shortcuts (Insert is also the screen's "Novo").
    if (event->type() == QEvent::ShortcutOverride && acaoDa(static_cast<QKeyEvent*>(event)) != nullptr) {
        // Accepting the override makes Qt deliver an ordinary key press instead of firing a
        // shortcut. No action runs here; that happens when the screen passes the key press to
        // tecla.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- CorBox

namespace {

struct CorPadrao {
    // Red is the low byte: 0x0000FF is red and 0xFF0000 is blue.
    int valor;  // 0x00BBGGRR
    const char* nome;
};
const CorPadrao kCores[] = {
    {0x000000, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Preto")},
    {0x000080, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Marrom")},
    {0x008000, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Verde")},
    {0x008080, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Oliva")},
    {0x800000, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Azul Marinho")},
    {0x800080, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Roxo")},
    {0x808000, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Azul Petróleo")},
    {0x808080, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Cinza")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Prata")},
    {0x0000FF, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Vermelho")},
    {0x00FF00, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Verde Limão")},
    {0x00FFFF, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Amarelo")},
    {0xFF0000, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Azul")},
    {0xFF00FF, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Fúcsia")},
    {0xFFFF00, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Água")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("velta::production_line::CorBox", "Branco")},
};
// Negative, so it cannot equal a 24-bit colour.
constexpr int kPersonalizada = -1;

// For example 0x808000 gives red 0, green 128 and blue 128.
QColor qcor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QIcon amostra(int bgr) {
    QPixmap p(16, 16);
    p.fill(qcor(bgr));
    // Qt's outline is one pixel larger than the given size, so 15 frames all 16 pixels. The
    // temporary painter ends with this statement, before the icon takes the pixmap.
    QPainter(&p).drawRect(0, 0, 15, 15);
    return QIcon(p);
}

}  // namespace

CorBox::CorBox(QWidget* parent) : QComboBox(parent), link_(this, [this] { refresh(); }) {
    preenche();
    // activated fires for the user's choices only, so the setCurrentIndex in refresh does not
    // write to the field.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { escolhido(i); });
}

void CorBox::preenche() {
    refreshing_ = true;
    clear();
    for (const CorPadrao& c : kCores) {
        addItem(amostra(c.valor), tr(c.nome), c.valor);
    }
    addItem(tr("Personalizada..."), kPersonalizada);
    // Lowered before the call, since refresh returns at once while the flag is up.
    refreshing_ = false;
    refresh();
}

void CorBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Item texts are fixed when added, so a new language needs the list rebuilt.
        preenche();
    }
}

// With no field or a null value the index stays -1 and the box shows nothing selected.
void CorBox::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    const data::Field* f = link_.field();
    int index = -1;
    if (f != nullptr && !f->isNull()) {
        const int cor = static_cast<int>(f->asInteger());
        index = findData(cor);
        if (index < 0) {  // a colour of its own: shown before "Personalizada..."
            insertItem(count() - 1, amostra(cor), QStringLiteral("#%1").arg(cor, 6, 16, QLatin1Char('0')),
                       cor);
            // With the 16 standard colours and the last entry there are 17 items: the new one goes
            // in at 16, the count becomes 18 and the index is 16. Later refreshes find it by its
            // value and do not add it again.
            index = count() - 2;
        }
    }
    setCurrentIndex(index);
    refreshing_ = false;
}

void CorBox::escolhe(int cor) {
    link_.userWrite(data::Variant(cor));
    // Reads the field back, so the box shows what it really holds.
    refresh();
}

void CorBox::escolhido(int index) {
    if (refreshing_) {
        return;
    }
    const int valor = itemData(index).toInt();
    if (valor != kPersonalizada) {
        escolhe(valor);
        return;
    }
    const data::Field* f = link_.field();
    QColorDialog dlg(
        f != nullptr && !f->isNull() ? qcor(static_cast<int>(f->asInteger())) : QColor(Qt::white), this);
    if (ui::showModal(&dlg) == QDialog::Accepted) {
        const QColor c = dlg.currentColor();
        // The reverse of qcor: red 255, green 128, blue 0 gives 0x0080FF.
        escolhe(c.red() | (c.green() << 8) | (c.blue() << 16));
    } else {
        // The box already shows "Personalizada...", so a cancelled dialog must restore the field's
        // colour.
        refresh();
    }
}

}  // namespace velta::production_line
