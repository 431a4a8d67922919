#pragma once
// The donation scene (index 5): the greeting, three store products ("BtnProduct1" to
// "BtnProduct3" for "first_product" to "third_product"), the balances (the object "Balances"
// carries MenuGoldAndGemsInfo and PurchaseSource), the way back ("BtnMenu") and, unless the build
// sets its tap threshold to 0, the hidden debug grant ("BtnCheat", over the title).
#include "engine/core/scene.h"

namespace content {

void BuildDonationScene(engine::Scene& scene);

}  // namespace content
