#pragma once
// A splitter whose handles are silver bars with a raised edge. They are painted here rather
// than through a style sheet: a style sheet on the splitter would reach the editor inside it and
// override the colours the options window gives the editor.

#include <QSplitter>

class BevelledSplitter : public QSplitter {
  Q_OBJECT

 public:
  using QSplitter::QSplitter;

 protected:
  QSplitterHandle* createHandle() override;
};
