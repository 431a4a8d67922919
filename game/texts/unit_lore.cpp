/*
 * Answers two questions about a unit class, its story and its perks, from two constant tables
 * searched by the same helper. Both tables list the same classes, but nothing in the code ties
 * them together: a new class needs a row in each, or one of its two texts comes back empty. The
 * rows hold views of string literals, so a lookup copies no text and its result stays valid for
 * the whole run.
 */
#include "game/texts/unit_lore.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// The double space after a story's first sentence is part of the text (it reads as a pause
// before the hint of the unit's strengths).
constexpr std::array kHistories = std::to_array<UnitLoreText>({
    {"Warrior",
     "A brave warrior who fights for the good of people.  Great health and damage.",
     "Бравый воин, сражающийся на благо людей.  Имеет хорошие показатели здоровья и урона."},
    {"Knight",
     "A brave and strong knight who is unafraid of any enemy.  High health and damage, heavy armor absorbs some of the damage.",
     "Отважный и сильный рыцарь, которому не страшен ни один враг.  Много здоровья и урона, тяжёлая броня поглащает часть урона."},
    {"Dark Knight",
     "Battle-hardened, imbued with forbidden magic, the dark knight enters the following battlefield... Huge health and damage. Enchanted armor absorbs some of the damage.",
     "Закалённый боями, пропитанный запретной магией, тёмный рыцарь выходит на очередное поле битвы...  Огромный запас здоровья и урона. Зачарованная броня поглащает часть урона."},
    {"Paladin",
     "Paladin, aka the Holy knight, who owns the lost technique of healing magic.  High health and damage, but slow attacks, heavy armor absorbs some of the damage.",
     "Паладин, он же Святой рыцарь, владеющий утерянной техникой магии исцеления.  Много здоровья и урона, но медленные атаки, броня поглащает часть урона."},
    {"Shieldman",
     "A militant Spartan who knows no fear or defeats.  Tap on the unit during the battle to activate the shield! It will protect you and your allies from any shells!",
     "Воинственный спартанец, не знающий страха и поражений.  Нажмите на него во время битвы, чтобы активировать щит! Он защитит тебя и союзников от любых снарядов!"},
    {"Steel Bat",
     "A bully with a golden heart, sworn to avenge the death of his sister, enters the battlefield!  High health, medium damage. Thanks to the Fighting spirit, he becomes stronger with each damage received.",
     "Хулиган с золотым сердцем, поклявшийся отомстить за смерть своей сестры, вступает на поле битвы!  Большой запас здоровья, средний урон. Благодаря Боевому духу становится сильнее с каждым полученным уроном."},
    {"Thief",
     "A clever thief, skilled with daggers.  Low health and damage, compensates with evasions and quick attacks.",
     "Ловкий воришка, умело обращающийся с кинжалами.  Довольно мало здоровья и урона, компенсирует уклонениями и быстрыми атаками."},
    {"Ninja",
     "A real ninja, a professional in his field, no one walked alive from him...  Great health and damage, throws few shurikens at the beginning of the battle.",
     "Настоящий ниндзя, профессионал своего дела, ещё никто не уходил от него живым...  Хорошие показатели здоровья и урона, метает сюрикены в начале боя."},
    {"Archer",
     "An experienced Archer who can pierce the apple on your head.  Low health, medium damage.",
     "Опытный лучник, способный пронзить яблоко на вашей голове.  Довольно мало здоровья, средний урон."},
    {"Elf Maiden",
     "Elves have long been distinguished by exceptional dexterity and excellent archery skills.  Great health and damage, high attack speed.",
     "Издавна эльфы отличаются исключительной ловкостью и отличными навыками стрельбы из лука.  Хороший запас здоровья и урона, высокая скорость стрельбы."},
    {"Gunslinger",
     "In search of profit and a worthier life, the former criminal decided to join the fight against evil creatures.  Medium health, great damage, but attack speed a bit slow.",
     "В поисках наживы и лучшей жизни, бывший преступник решил присоединиться к борьбе с нечистью.  Средний запас здоровья, но неплохой урон, однако скорость стрельбы оставляет желать лучшего."},
    {"Tinker",
     "A brilliant inventor using his technology in battle. Tap on the unit during the battle to create a turret!",
     "Гениальный изобретатель, использующий свои технологии в битве. Нажмите на него во время битвы, чтобы создать турель!"},
    {"Necromancer",
     "A dark mage who brings the bodies of fallen warriors back to life so that they fight instead of him.  Meduim health and damage, summons two Undead at once.",
     "Тёмный маг, возвращающий тела павших воинов к жизни, чтобы те сражались вместо него.  Средний запас здоровья и небольшой урон, призывает сразу две Нежити."},
});

// Lists that several unit classes share, kept once so the classes cannot drift apart. Most perk
// names are written with two spaces between their words; the heading line comes first.
constexpr std::string_view kGuardPerksEn = "Perks:\n- Shell  Block\n- Parry  Stun";
// Used with its English twin by the Warrior and Tinker rows, so an edit here changes both units.
// The lines keep the English order, heading first and then the two perks.
constexpr std::string_view kGuardPerksRu = "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки";
// Shared by the Knight and the Dark Knight. It repeats the guard list and adds one line, but is
// written out in full, so a new wording in the guard list has to be carried over here by hand. The
// same goes for the Paladin, Shieldman and Steel Bat rows, which spell out these perks themselves.
constexpr std::string_view kArmoredPerksEn = "Perks:\n- Shell  Block\n- Parry  Stun\n- Damage  Reduce";
// The line breaks and dashes are part of the string, and no break follows the last perk; whoever
// appends text after a list has to add one.
constexpr std::string_view kArmoredPerksRu = "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки\n- Поглощение  Урона";
// Shared by the Thief and the Ninja. A perk meant for only one of them needs a separate list in
// that unit's row, as the Archer and the Elf Maiden have.
constexpr std::string_view kBladePerksEn = "Perks:\n- Deep  Cut\n- Evasion";
// Rows that name this constant copy only a pointer and a length, so sharing it does not duplicate
// the text.
constexpr std::string_view kBladePerksRu = "Перки:\n- Глубокий  Порез\n- Уклонение";

// The Shieldman's lists are not in the common shape: the English one writes "Deep Cut" and
// "Damage Reduce" with one space, and the Russian one ends on a line without a dash.
constexpr std::array kPerkLists = std::to_array<UnitLoreText>({
    {"Warrior", kGuardPerksEn, kGuardPerksRu},
    {"Knight", kArmoredPerksEn, kArmoredPerksRu},
    {"Dark Knight", kArmoredPerksEn, kArmoredPerksRu},
    {"Paladin",
     "Perks:\n- Shell  Block\n- Parry  Stun\n- Damage  Reduce\n- Heal\n- Stun",
     "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки\n- Поглощение  Урона\n- Лечение\n- Оглушение"},
    {"Shieldman",
     "Perks:\n- Shell  Block\n- Parry  Stun\n- Deep Cut\n- Damage Reduce",
     "Перки:\n- Отражение  Снаряда\n- Парирование  Атаки\n- Глубокий порез\nПоглощение Урона"},
    {"Steel Bat",
     "Perks:\n- Fighting  Spirit\n- Shell  Block\n- Parry  Stun\n- Damage  Reduce",
     "Перки:\n- Боевой  Дух\n- Отражение  Снаряда\n- Парирование  Атаки\n- Поглощение  Урона"},
    {"Thief", kBladePerksEn, kBladePerksRu},
    {"Ninja", kBladePerksEn, kBladePerksRu},
    {"Archer",
     "Perks:\n- Critical  Hit",
     "Перки:\n- Критическое  Попадание"},
    {"Elf Maiden",
     "Perks:\n- Critical  Hit\n- Evasion",
     "Перки:\n- Критическое  Попадание\n- Уклонение"},
    {"Gunslinger",
     "Perks:\n- Critical  Hit\n- Heavy  Bullet",
     "Перки:\n- Критическое  Попадание\n- Тяжёлая  Пуля"},
    {"Tinker", kGuardPerksEn, kGuardPerksRu},
    {"Necromancer",
     "Perks:\n- Damage  Reduce\n- Parry  Stun",
     "Перки:\n- Поглощение  Урона\n- Парирование  Атаки"},});

// Scans from the top and stops at the first row whose whole name matches. "Knight" passes the
// Warrior row and stops at the second one, and it can never match "Dark Knight" by its ending. If
// a class were listed twice, the later row would never be reached. The tables are short, so no
// sorting is needed and rows may stand in any order.
std::string_view Lookup(std::span<const UnitLoreText> table, std::string_view unit_class, std::string_view language) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const UnitLoreText& row) { return row.unit_class == unit_class; });
    // This has to come before found is read, because end() refers to no row. The view returned
    // here has size 0 and a null data pointer, so callers should go by its size and not treat
    // data() as a C string.
    if (found == table.end()) return {};
    // The comparison is exact, so "RU" or "ru-RU" also selects the English text. The language is
    // looked at only after the class is found; an unknown class is empty in both languages.
    return language == "ru" ? found->russian : found->english;
}

}  // namespace

// For example, "Thief" with "ru" gives the Russian story, and "Thief" with an empty language gives
// the English one, while "thief" matches no row and gives an empty view.
std::string_view UnitLore::GetUnitHistory(std::string_view unit_class, std::string_view language) {
    return Lookup(kHistories, unit_class, language);
}

// Searches the perk table alone: a class that had a story but no row there would get an empty
// list, not a bare heading.
std::string_view UnitLore::GetUnitPerks(std::string_view unit_class, std::string_view language) {
    return Lookup(kPerkLists, unit_class, language);
}

// The span refers to the constant table itself, which exists for the whole run, so it may be kept
// without copying.
std::span<const UnitLoreText> UnitLore::Histories() { return kHistories; }
// The rows currently stand in the same order as the stories, but lookups go by name and do not
// depend on it; code that walks both tables should match rows by unit_class, not by index.
std::span<const UnitLoreText> UnitLore::PerkLists() { return kPerkLists; }

}  // namespace game
