#include "PageCoverage.h"

#include "Pages.h"
#include "SnapshotMachine.h"

bool ImageCarriesPage(ImageKind kind, int page) {
  switch (kind) {
    case ImageKind::Code:
    case ImageKind::Tape:
      return page == MainPage;
    case ImageKind::Snapshot48K:
      // Page 0 is the bank the 48K sees at #C000.
      return page == MainPage || page == 0;
    case ImageKind::Snapshot128K:
      // Bank 5 is the screen and system variables the snapshot builds itself.
      return page != RamBanks[0];
  }
  return false;
}
