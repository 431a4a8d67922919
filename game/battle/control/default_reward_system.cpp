/*
 * Settles the rewards of a finished battle and fills the end screen. CalculateReward runs when a
 * base falls: a win first moves the level on and draws the gem and the gold, then either outcome
 * is counted and saved, and Timer opens the menu after a delay through ShowWon or ShowLost. Kills
 * and gold are copied into members before that wait, while health and battle time are read from
 * the controller after it.
 */
#include "game/battle/control/default_reward_system.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/battle/control/decimal_text.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/texts/global_translate_system.h"
#include "game/texts/guide_texts.h"

namespace game {
namespace {

// Victory gold shrinks with the battle's length. Each row starts where the one above ends, so a
// battle of exactly 70, 80 or 90 seconds earns the factor of the row it opens.
struct GoldRow {
    // Exclusive upper bound. Rows must stay in rising order, because the search takes the first
    // one that fits.
    float below;  // seconds
    float factor;
};
constexpr std::array<GoldRow, 4> kGoldFactors{{{70, 1.5f}, {80, 1.35f}, {90, 1.2f}, {100, 1.1f}}};
constexpr float kLongBattleFactor = 1.0f;
constexpr int kGoldMin = 200, kGoldMaxExcluded = 500;

// A longer battle has a better chance of a gem, in 99.
struct GemRow {
    float below;
    int chance;
};
constexpr std::array<GemRow, 2> kGemChances{{{100, 5}, {180, 15}}};
constexpr int kLongBattleGemChance = 20;
constexpr int kGemCertain = 100;   // beats any draw in [0, 99)
constexpr int kGemLevelStep = 15;  // a gem is certain on levels 15, 30, 45...
constexpr int kGemLevelsBelowNewest = 3;

constexpr std::array<std::string_view, 7> kComplimentsEn{
    "Well done!", "Nice!", "Awesome!", "Good job!", "Good fight!", "Well played!", "Wonderful!",
};
constexpr std::array<std::string_view, 8> kComplimentsRu{
    "Отлично!",     "Молодец!",      "Прекрасно!",    "Хорошая битва!",
    "Превосходно!", "Хорошая игра!", "Замечательно!", "Славная битва!",
};

// The texts of the end screen, English then Russian.
struct Text {
    std::string_view en, ru;
};
constexpr Text kLevel{"Level ", "Уровень "};
constexpr Text kComplete{" complete!", " пройден!"};
constexpr Text kKilled{"Enemies defeated:  ", "Противников убито:  "};
constexpr Text kHealth{"Health remainig:  ", "Здоровья осталось:  "};
constexpr Text kGold{"Gold earned:  ", "Золота получено:  "};
constexpr Text kTime{"Time:  ", "Время:  "};
constexpr Text kSeconds{"s", "с"};
constexpr Text kGameOver{"Game over.", "Поражение."};
constexpr Text kWaves{"Waves:  ", "Волны:  "};

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (auto* l = label.get()) l->text = std::move(text);
}
void Show(const engine::Ref<engine::GameObject>& object) {
    if (auto* o = object.get()) o->SetActive(true);
}
// Stays at the int32 maximum instead of overflowing, so a stored level at the limit is simply
// kept.
int32_t PlusOne(int32_t value) { return value < std::numeric_limits<int32_t>::max() ? value + 1 : value; }

std::string RoundTimeText(const DefaultGameController* controller) {
    // The clock stopped when the base fell.
    return WholeNumber(RoundHalfToEven(controller ? controller->CurrentRoundTime : 0.0));
}

}  // namespace

// A battle of 85 seconds passes the rows for 70 and 80 and stops at 90, earning 1.2; from 100
// seconds on no row fits and the factor is 1.
float DefaultRewardSystem::GoldFactor(float round_time) {
    for (const GoldRow& row : kGoldFactors)
        if (round_time < row.below) return row.factor;
    return kLongBattleFactor;
}

// 99 seconds gives 5, 100 gives 15, and 180 or more falls through to 20.
int DefaultRewardSystem::GemsChance(float round_time) {
    for (const GemRow& row : kGemChances)
        if (round_time < row.below) return row.chance;
    return kLongBattleGemChance;
}

void DefaultRewardSystem::Awake() {
    game_controller = gameObject().GetComponent<DefaultGameController>();
    victory_sound = transform().GetChild(0);
    defeat_sound = transform().GetChild(1);
    language = GlobalData::GetString("Language");
    // Remembered here because CheckLevel may move the stored CurrentLevel on before ShowWon names
    // the level just completed.
    start_lvl = GlobalData::GetInt("CurrentLevel");
}

void DefaultRewardSystem::CalculateReward(bool won, float round_time) {
    // Taken before the leftover enemies are destroyed below, so the screen shows the count as it
    // stood when the base fell.
    enemies_killed_stats = GlobalStats::EnemiesKilled();
    if (engine::GameObject* music = music_obj.get())
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Stop();

    std::string_view key;
    if (won) {
        CheckLevel(round_time);
        CalcGold(round_time);
        Show(victory_sound);
        // Must follow CalcGold, or the victory gold would be missing from the figure shown.
        earned_gold_stats = GlobalStats::GoldEarned();
        // The enemies left on the field go without gold or experience.
        if (engine::Scene* scene = gameObject().scene())
            for (engine::GameObject* enemy : scene->FindGameObjectsWithTag("Enemy"))
                if (auto* unit = enemy->GetComponent<UnitManager>(); unit && !unit->IsDead) unit->Destroy();
        key = "StatsVictories";
    } else {
        Show(defeat_sound);
        earned_gold_stats = GlobalStats::GoldEarned();
        key = "StatsDefeats";
    }
    GlobalData::AddInt(key, 1);
    // Comes after the gold and the gem are added and before the wait, so saving does not depend on
    // the end screen being reached.
    GlobalStats::SaveStatistics();
    StartRoutine(Timer(won, kEndScreenDelay));
}

int DefaultRewardSystem::CheckGemsChance(float round_time) const { return GemsChance(round_time); }

void DefaultRewardSystem::CheckLevel(float round_time) {
    const int32_t cur = GlobalData::GetInt("CurrentLevel");
    int32_t max = GlobalData::GetInt("MaxLevel");
    const int chance = CheckGemsChance(round_time);

    // Only a win on the newest level opens another; a replay of an older one leaves both stored
    // levels alone. The raised max also feeds the gem limit below: after winning level 7 it is 8,
    // so levels from 5 up may pay, and a replay of level 4 then returns without a draw.
    if (cur == max) {
        max = PlusOne(cur);
        GlobalData::SetInt("MaxLevel", max);
        GlobalData::SetInt("CurrentLevel", max);
        // Winning level 1 for the first time gives the "Archer" at level 1.
        if (cur == 1 && GlobalData::GetInt("Archer") <= 0) {
            GlobalData::AddInt("StatsUnitsUnlocked", 1);
            GlobalData::SetInt("Archer", 1);
            // Makes ShowWon add the unlock tip.
            archer_unlocked = true;
        }
    }
    // Only the newest level and the three below it can pay a gem. Widened: a damaged store's
    // extreme values must not wrap around.
    if (static_cast<int64_t>(cur) < static_cast<int64_t>(max) - kGemLevelsBelowNewest) return;
    // Level 0 or below is no level of the series; it gets the ordinary chance.
    const int threshold = cur > 0 && cur % kGemLevelStep == 0 ? kGemCertain : chance;
    // The draw is 0 to 98. A threshold of 15 wins on 0 to 14, which is 15 in 99, while level 30
    // gets 100 and cannot lose.
    if (engine::Random::Range(0, 99) >= threshold) return;
    GlobalStats::AddGems(1);
    Show(gems_obj);
    // Without a translation the label still shows the count, only with no words before it.
    SetText(txt_gems, GlobalTranslateSystem::TranslateStatsText("Gems received").value_or("") + ":  1");
}

void DefaultRewardSystem::CalcGold(float round_time) {
    const int drawn = engine::Random::Range(kGoldMin, kGoldMaxExcluded);
    // The cast drops the fraction: the highest draw, 499, at 1.5 gives 748.5 and pays 748. The
    // lowest pay is 200, in a battle of 100 seconds or more.
    GlobalStats::AddGold(static_cast<int32_t>(static_cast<float>(drawn) * GoldFactor(round_time)));
}

std::string DefaultRewardSystem::Compliment() const {
    // The upper bounds 8 and 7 are excluded and equal the array sizes; they must change together
    // with the lists, or the index could run past the end or miss new entries.
    if (Russian()) return std::string(kComplimentsRu[static_cast<size_t>(engine::Random::Range(0, 8))]);
    return std::string(kComplimentsEn[static_cast<size_t>(engine::Random::Range(0, 7))]);
}

// Both parameters are taken by value, so they live in the coroutine and stay valid across the
// wait.
engine::Routine DefaultRewardSystem::Timer(bool won, float time) {
    co_await engine::WaitSeconds(time);
    Show(end_game_menu);
    if (won)
        ShowWon();
    else
        ShowLost();
}

void DefaultRewardSystem::ShowWon() {
    const bool ru = Russian();
    const auto pick = [ru](const Text& t) { return std::string(ru ? t.ru : t.en); };
    const DefaultGameController* controller = game_controller.get();
    // AllyHealth starts at 100, so the number serves as the percentage without conversion.
    const int health = controller ? controller->AllyHealth : 0;
    Show(next_button);
    SetText(txt_title, pick(kLevel) + std::to_string(start_lvl) + pick(kComplete));
    SetText(txt_enemies_killed, pick(kKilled) + std::to_string(enemies_killed_stats));
    SetText(txt_health, pick(kHealth) + std::to_string(health) + "%");
    SetText(txt_gold, pick(kGold) + std::to_string(earned_gold_stats));
    SetText(txt_round_time, pick(kTime) + RoundTimeText(controller) + pick(kSeconds));
    SetText(txt_compliment, Compliment());
    SetText(txt_tip, archer_unlocked ? GuideTexts::Get("ArcherUnlocked") : "");
}

void DefaultRewardSystem::ShowLost() {
    const bool ru = Russian();
    const auto pick = [ru](const Text& t) { return std::string(ru ? t.ru : t.en); };
    Show(repeat_button);
    if (GlobalData::GetInt("GameMode") != 1) {
        // A Classic defeat shows nothing but the lowered title.
        if (auto* title = txt_title.get()) {
            // A reference, so the changes move the title itself. The drop is relative to where the
            // title stands, and running this twice would lower it twice.
            engine::Vec3& at = title->transform().localPosition;
            at.x = 0;
            at.y -= kDefeatTitleDrop;
            title->text = pick(kGameOver);
        }
        // The list holds pointers to the label members; clearing them keeps any text the scene
        // gave them off the screen.
        for (const auto* label : {&txt_enemies_killed, &txt_health, &txt_gold, &txt_round_time, &txt_compliment})
            SetText(*label, "");
        SetText(txt_tip, GuideTexts::Get("DefeatTip"));
        return;
    }
    const ArenaManager* arena = ArenaManager::instance.get();
    SetText(txt_title, pick(kGameOver));
    SetText(txt_enemies_killed, pick(kKilled) + std::to_string(enemies_killed_stats));
    SetText(txt_gold, pick(kGold) + std::to_string(earned_gold_stats));
    SetText(txt_round_time, pick(kTime) + RoundTimeText(game_controller.get()) + pick(kSeconds));
    // The Arena has no label of its own for waves: the count takes the health line, and reads 0
    // when there is no arena manager.
    SetText(txt_health, pick(kWaves) + std::to_string(arena ? arena->wave_num : 0));
    SetText(txt_compliment, Compliment());
}

}  // namespace game
