#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "app/info/model/TabLayout.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/MatchTabs.h"
#include "platform/ui/Group.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kCommentsInset = 3;
constexpr float kCommentsTopGap = 10;
constexpr float kCommentSize = 14;
// The word count gives the row height; a text that needs more (very long
// comments, long words) gets its laid-out height and this much room below.
constexpr float kRoomBelowText = 10;

struct CommentRows {
  std::vector<std::string> shown;
};

}  // namespace

std::shared_ptr<ui::Node> drawComentarios(const InfoContentEnv& env) {
  const std::string field = env.document.fieldOr("comentarios");
  if (hasNoEntries(field)) return makeEmptyState(env.ui, env.frame);

  const std::optional<std::string> numjor = env.document.field("numjor");
  const std::vector<Comment> comments = readComentarios(field);
  const float wrap = env.frame.width - 4;
  const ui::Font font{"default", kCommentSize, false};

  auto rows = std::make_shared<CommentRows>();
  std::vector<float> heights;
  for (std::size_t i = 0; i < comments.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    rows->shown.push_back(commentShownText(k, comments[i], numjorLabel(numjor, k)));
    const float listed = static_cast<float>(commentRowHeight(commentWordCount(k, comments[i])));
    const auto lines = ui::layoutText(rows->shown.back(), font, wrap, env.ui.fonts);
    const float needed = static_cast<float>(lines.size()) * env.ui.fonts.lineHeight(font) + kRoomBelowText;
    heights.push_back(std::max(listed, needed));
  }

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(
      ui, env.frame,
      [&ui, rows, wrap](ui::TableRow& row) {
        const std::size_t i = static_cast<std::size_t>(row.index - 1);
        if (i >= rows->shown.size()) return;
        addCell(ui, *row.view, rows->shown[i], 0, 0, CellStyle{kCommentSize, ui::Color::black(), wrap}).name =
            "comment";
      },
      InfoTableOptions{kCommentsInset, kCommentsTopGap});
  for (float h : heights) addDataRow(*table, h);
  return table;
}

}  // namespace mg::app
