#pragma once
// The prize categories and the pleno come from common/prizes, which the
// season checker and the document readers use too; the app names them
// without the prefix.
#include "common/prizes/PrizeCategory.h"

namespace mg::app {

using prizes::categoryHits;
using prizes::categoryIndex;
using prizes::categoryName;
using prizes::columnCategory;
using prizes::kGoalValueChars;
using prizes::kGoalValues;
using prizes::kLeastPrizeHits;
using prizes::kPrizeCategories;
using prizes::kPrizeCategoryCount;
using prizes::Pleno;
using prizes::plenoOfLine;
using prizes::plenoOfScore;
using prizes::plenoText;
using prizes::PrizeCategory;

}  // namespace mg::app
