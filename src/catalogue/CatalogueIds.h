#pragma once
// The ids that the catalogue takes: categories and products from 0 up to kLargestCatalogueId. The
// counters of the next free id and default SKU stay near that, far below the end of int, so that
// no count past an id can overflow.
constexpr int kLargestCatalogueId = 999999999;
