#include "game/texts/global_translate_system.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Labels, button captions and titles. The key of "Tower Defenсe (soon)" is spelt with a Cyrillic
// small es (U+0441) for the c of the second word, exactly as the scenes name that label; a Latin c
// is a different key. "Choose  gamemode:" has two spaces in both languages.
constexpr std::array kShortTexts = std::to_array<CatalogueText>({
    {"Menu", "Меню"},
    {"Upgrade", "Улучшить"},
    {"Stats", "Статистика"},
    {"Donate", "Пожертвовать"},
    {"Donation", "Пожертвования"},
    {"Level:", "Уровень:"},
    {"Player Level:", "Уровень игрока:"},
    {"Play", "Играть"},
    {"Tap to play", "Нажмите, чтобы играть"},
    {"Restart", "Повторить"},
    {"Continue", "Продолжить"},
    {"Pause", "Пауза"},
    {"Resume", "Возобновить"},
    {"Back", "Назад"},
    {"Settings", "Настройки"},
    {"Loading", "Загрузка"},
    {"Guild", "Гильдия"},
    {"Inventory", "Инвентарь"},  // our own label: the table left it open
    {"Purchase", "Приобрести"},
    {"Locked", "Заблокирован"},
    {"Choose units:", "Выберите юнитов:"},
    {"Choose  gamemode:", "Выберите  режим:"},
    {"Classic", "Классический"},
    {"Arena", "Arena"},  // the mode keeps its Latin name in Russian too
    {"Tower Defenсe (soon)", "Защита Башни (скоро)"},
});

// Captions of the statistics lines. "Gems collected" (the lifetime line) and "Gems received" (the
// reward screen) read the same in Russian.
constexpr std::array kStatsTexts = std::to_array<CatalogueText>({
    {"Enemies defeated", "Противников убито"},
    {"Units summoned", "Призвано юнитов"},
    {"Victories", "Побед"},
    {"Defeats", "Поражений"},
    {"Gold earned", "Золота получено"},
    {"Gems collected", "Гемов получено"},
    {"Gems received", "Гемов получено"},
    {"Units unlocked", "Юнитов открыто"},
    {"Arena Record", "Рекорд Арены"},
    {"Donation", "Пожертвования"},
});

// Tutorial and story messages, keyed by code. "I’ll" uses the typographic apostrophe (U+2019).
constexpr std::array kLongTexts = std::to_array<CatalogueLongText>({
    {"Tutorial1",
     "The Warrior needs your help! Click this button to select a unit.",
     "Воину нужна Ваша помощь! Нажмите эту кнопку, чтобы выбрать юнита."},
    {"Tutorial2",
     "Select all three lanes to summon units.",
     "Теперь выберите все три линии."},
    {"Tutorial3",
     "Great! Reinforcement has been sent.\nYou can summon units at the expense of mana. To increase its recovery speed, click this button when you have enough mana for this.",
     "Отлично! Поддержка была выслана.\nВы можете призвать юнитов за счёт маны. Чтобы увеличить её скорость восстановления, нажмите эту кнопку, когда у Вас будет достаточно маны для этого."},
    {"Warrior1",
     "Villagers said they saw few goblins around here...",
     "Жители сказали что гоблины где-то здесь..."},
    {"Warrior2",
     "Run away from here!\nI’ll deal with them!",
     "Бегите отсюда!\nЯ с ними разберусь!"},
    {"Warrior3",
     "I need a backup, now!",
     "Мне срочно нужно подкрепление!"},
    {"Rate Msg",
     "Please share your opinion about the game on the Play Market. Thank you!",
     "Поделитесь своим мнением об игре на Play Market. Спасибо!"},
});

template <typename Row>
const Row* Find(std::span<const Row> table, std::string_view code) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const Row& row) { return row.key == code; });
    return found == table.end() ? nullptr : &*found;
}

// Short and statistics texts share one rule: the English text is the key itself, so English
// answers every key, listed or not, and only Russian needs the table.
std::optional<std::string> TranslateByKey(std::span<const CatalogueText> table, std::string_view code) {
    if (GlobalTranslateSystem::language == "en") return std::string(code);
    if (GlobalTranslateSystem::language == "ru") {
        if (const CatalogueText* row = Find(table, code)) return std::string(row->russian);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GlobalTranslateSystem::TranslateShortText(std::string_view code) {
    return TranslateByKey(kShortTexts, code);
}

std::optional<std::string> GlobalTranslateSystem::TranslateStatsText(std::string_view code) {
    return TranslateByKey(kStatsTexts, code);
}

std::optional<std::string> GlobalTranslateSystem::TranslateLongText(std::string_view code) {
    const bool english = language == "en";
    if (!english && language != "ru") return std::nullopt;
    const CatalogueLongText* row = Find(std::span<const CatalogueLongText>(kLongTexts), code);
    if (row == nullptr) return std::nullopt;
    return std::string(english ? row->english : row->russian);
}

std::span<const CatalogueText> GlobalTranslateSystem::ShortTexts() { return kShortTexts; }
std::span<const CatalogueText> GlobalTranslateSystem::StatsTexts() { return kStatsTexts; }
std::span<const CatalogueLongText> GlobalTranslateSystem::LongTexts() { return kLongTexts; }

}  // namespace game
