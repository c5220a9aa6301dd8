#pragma once
// The size of a generation screen: it opens wide enough to show every column of its grid, and
// once the person has resized it, it keeps the size they gave it every time it opens again.

#include <QObject>

class QWidget;

namespace velta::ui {
class DBGrid;
}

namespace velta::prelabels {

class TamanhoTela : public QObject {
  public:
    // Watches the screen's resizes; grade is the grid whose columns the screen shows.
    TamanhoTela(QWidget* tela, ui::DBGrid* grade, int alturaMinima);

    // At each opening (the screen is shown and laid out, its columns set): unless the person
    // resized it, the screen is sized to show every column and at least alturaMinima, within its
    // screen's free area.
    void abrir();
    bool dadoPelaPessoa() const { return pessoa_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* tela_;
    ui::DBGrid* grade_;
    int alturaMinima_;
    bool pessoa_ = false;
};

}  // namespace velta::prelabels
