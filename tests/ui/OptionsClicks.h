#pragma once
// Mouse clicks on the options window's list and radio buttons, where a user would click.

#include <QListWidget>
#include <QRadioButton>
#include <QTest>

inline void ClickItem(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A radio button takes clicks on its indicator and text only, not on the rest of its row.
inline void ClickRadio(QRadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
