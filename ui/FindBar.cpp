/*
 * Builds a one-row search bar for a given editor. The constructor lays out its widgets and wires
 * Return and the arrow button to FindNext, while editing the text or toggling case clears the old
 * status. OpenSearch fills the field from a one-line selection and focuses it. FindNext runs
 * FindText from the end of the editor's selection and moves the editor's cursor to the match.
 * CloseSearch hides the bar and gives focus back to the editor.
 */
#include "FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "TextSearch.h"
#include "UiTexts.h"

FindBar::FindBar(QPlainTextEdit& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("FindBar"));
  auto* label = new QLabel(UiTextOf(UiText::FindTextLabel), this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FindText"));
  text_->setClearButtonEnabled(true);
  label->setBuddy(text_);
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("FindNextButton"));
  next_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  next_->setToolTip(UiTextOf(UiText::FindNext));
  matchCase_ = new QCheckBox(UiTextOf(UiText::MatchCase), this);
  matchCase_->setObjectName(QStringLiteral("MatchCase"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("FindStatus"));
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("CloseFind"));
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setToolTip(UiTextOf(UiText::CloseSearch));
  close_->setAutoRaise(true);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(label);
  layout->addWidget(text_, 1);
  layout->addWidget(next_);
  layout->addWidget(matchCase_);
  layout->addWidget(status_, 1);
  layout->addWidget(close_);
  // Starts hidden; OpenSearch or FindNext shows it.
  hide();

  connect(text_, &QLineEdit::returnPressed, this, &FindBar::FindNext);
  connect(next_, &QToolButton::clicked, this, &FindBar::FindNext);
  connect(text_, &QLineEdit::textEdited, status_, &QLabel::clear);
  connect(matchCase_, &QCheckBox::toggled, status_, &QLabel::clear);
  connect(close_, &QToolButton::clicked, this, &FindBar::CloseSearch);
}

void FindBar::OpenSearch() {
  const QString selected = editor_.textCursor().selectedText();
  // A selection across lines holds paragraph separators, which no match can span.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
    text_->setText(selected);
  }
  status_->clear();
  show();
  // With the whole field selected, the next keystroke replaces the previous search text.
  text_->selectAll();
  text_->setFocus();
}

void FindBar::FindNext() {
  if (text_->text().isEmpty()) {
    OpenSearch();
    return;
  }
  show();
  const TextMatch match = FindText(*editor_.document(), text_->text(),
                                   editor_.textCursor().selectionEnd(), matchCase_->isChecked());
  // A null cursor means no match anywhere; the editor's selection is left as it was.
  if (match.cursor.isNull()) {
    status_->setText(UiTextOf(UiText::TextNotFound));
    return;
  }
  editor_.setTextCursor(match.cursor);
  // An empty string clears an earlier wrap or not-found note.
  status_->setText(match.wrapped ? UiTextOf(UiText::SearchWrapped) : QString());
}

void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CloseSearch();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FindBar::CloseSearch() {
  hide();
  editor_.setFocus();
}
