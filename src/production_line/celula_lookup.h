#pragma once
// A lookup column of a grid chosen in its cell: the column shows the list's description of the
// field's value; a double click on the cell, F2, Space or Alt+Down opens the list there (a combo box
// over the current row's cell), a choice writes the field and closes it, leaving it (Esc closes the
// list) closes it unchanged. A grid made read-only opens nothing.

#include <QObject>

class QComboBox;
class QModelIndex;

namespace velta::ui {
class DBGrid;
}

namespace velta::production_line {

class CelulaLookup : public QObject {
  public:
    // combo: the list's box, bound to the grid's field (a choice writes it); column: the grid's
    // column it edits. The combo becomes a child of the grid's cells and is hidden until opened.
    CelulaLookup(ui::DBGrid* grid, int column, QComboBox* combo);

    // Opens the list over the current row's cell; false when the grid cannot edit now.
    bool abrir();
    void fechar();
    bool aberta() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool podeEditar(const QModelIndex& index) const;

    ui::DBGrid* grid_;
    // The grid's view and viewport as they were when the filter was installed: while the view is
    // destroyed its events still reach the filter, and by then it is no longer a scroll area.
    QObject* view_ = nullptr;
    QObject* viewport_ = nullptr;
    int column_;
    QComboBox* combo_;
};

}  // namespace velta::production_line
