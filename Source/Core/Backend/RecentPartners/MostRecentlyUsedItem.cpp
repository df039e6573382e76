#include "Core/Backend/RecentPartners/MostRecentlyUsedItem.h"
