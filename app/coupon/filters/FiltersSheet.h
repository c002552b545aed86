#pragma once
// The "Filtros" sheet of a direct coupon: a modal card over the editor with
// one line per condition (its switch, its name, its minimum and maximum each
// with "-" and "+"), the figures of the filtered coupon below (columns,
// price, the chance that the filters keep the winning column, the chance of
// each prize category for the best kept column), or the refusal of a filter
// that keeps nothing, and "Cerrar". Every touch changes the filters, hands
// them to the editor and shows the new figures at once.
//
// Names for finding its parts: the sheet "filtersSheet"; per condition,
// named after it ("Equis"), the switch "Equis:on", the values "Equis:min"
// and "Equis:max", the steps "Equis:min-", "Equis:min+", "Equis:max-",
// "Equis:max+"; the figures "filtersColumns", "filtersPrice",
// "filtersSurvival", "filtersCategories" and the refusal "filtersRefusal".
#include <functional>
#include <string>

#include "app/coupon/filters/FilterFigures.h"
#include "common/bets/ColumnFilters.h"

namespace mg::ui {
class Group;
struct Ui;
}  // namespace mg::ui

namespace mg::app {

inline constexpr std::string_view kFiltersButton = "Filtros";
inline constexpr std::string_view kFiltersTitle = "Filtros del boleto";
inline constexpr std::string_view kFiltersSheetName = "filtersSheet";

struct FiltersSheetOptions {
  bets::ColumnFilters filters;
  // The figures of the coupon under the given filters.
  std::function<FilterFigures(const bets::ColumnFilters&)> figures;
  // Told after every change, with the filters as they now are.
  std::function<void(const bets::ColumnFilters&)> onChange;
  std::function<void()> onClose;
};

// The texts of the figures, as the sheet shows them.
std::string columnsText(const FilterFigures& figures);
std::string survivalText(const FilterFigures& figures);
std::string categoriesText(const FilterFigures& figures);

class FiltersSheet {
 public:
  static ui::Group& open(ui::Ui& ui, ui::Group& parent, FiltersSheetOptions options);
};

}  // namespace mg::app
