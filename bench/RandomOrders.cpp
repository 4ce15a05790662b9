/*
 * Produces a stream of made-up order confirmations. Each call to Next advances a clock by 20 to
 * 240 seconds from the first order's time, increments a sequence number, and draws a customer,
 * address, phone, mail address, three items and a payment from fixed tables. The order number, the
 * date fields and the message ID all come from the same Japan-time instant and sequence number, so
 * they agree within a mail. Every random draw goes through Pick and Between on random_, which the
 * constructor seeds.
 */
#include "bench/RandomOrders.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace quilla::bench {

namespace {

// One name written three ways: in kanji, in katakana for the furigana field, and in Latin letters
// for the mail address.
struct Name
{
    std::string_view written;
    std::string_view kana;
    std::string_view latin;
};

constexpr std::array<Name, 20> kFamilyNames{{
    {"山田", "ヤマダ", "yamada"},
    {"佐藤", "サトウ", "sato"},
    {"鈴木", "スズキ", "suzuki"},
    {"高橋", "タカハシ", "takahashi"},
    {"田中", "タナカ", "tanaka"},
    {"伊藤", "イトウ", "ito"},
    {"渡辺", "ワタナベ", "watanabe"},
    {"中村", "ナカムラ", "nakamura"},
    {"小林", "コバヤシ", "kobayashi"},
    {"加藤", "カトウ", "kato"},
    {"吉田", "ヨシダ", "yoshida"},
    {"山本", "ヤマモト", "yamamoto"},
    {"松本", "マツモト", "matsumoto"},
    {"井上", "イノウエ", "inoue"},
    {"木村", "キムラ", "kimura"},
    {"林", "ハヤシ", "hayashi"},
    {"斎藤", "サイトウ", "saito"},
    {"清水", "シミズ", "shimizu"},
    {"森", "モリ", "mori"},
    {"池田", "イケダ", "ikeda"},
}};

constexpr std::array<Name, 16> kGivenNames{{
    {"太郎", "タロウ", "taro"},
    {"花子", "ハナコ", "hanako"},
    {"翔太", "ショウタ", "shota"},
    {"陽菜", "ヒナ", "hina"},
    {"大輔", "ダイスケ", "daisuke"},
    {"美咲", "ミサキ", "misaki"},
    {"健一", "ケンイチ", "kenichi"},
    {"由美子", "ユミコ", "yumiko"},
    {"拓也", "タクヤ", "takuya"},
    {"愛", "アイ", "ai"},
    {"直樹", "ナオキ", "naoki"},
    {"恵", "メグミ", "megumi"},
    {"浩二", "コウジ", "koji"},
    {"真由美", "マユミ", "mayumi"},
    {"誠", "マコト", "makoto"},
    {"彩", "アヤ", "aya"},
}};

// Prefecture, city and town: the start of an address.
constexpr std::array<std::string_view, 16> kTowns{
    "東京都世田谷区桜新町",     "北海道札幌市中央区大通西",   "宮城県仙台市青葉区一番町",
    "神奈川県横浜市港北区日吉", "埼玉県さいたま市浦和区高砂", "千葉県船橋市本町",
    "愛知県名古屋市中区栄",     "京都府京都市左京区下鴨",     "大阪府大阪市北区梅田",
    "兵庫県神戸市中央区三宮町", "広島県広島市中区紙屋町",     "福岡県福岡市博多区博多駅前",
    "静岡県静岡市葵区呉服町",   "新潟県新潟市中央区古町通",   "沖縄県那覇市久茂地",
    "長野県松本市中央",
};

constexpr std::array<std::string_view, 8> kBuildings{
    "グリーンハイツ", "サンライズマンション", "コーポ青葉", "メゾン・ド・ソレイユ",
    "パークサイド桜", "リバーテラス",         "ハイム若葉", "プラザ中央ビル",
};

constexpr std::array<std::string_view, 4> kMailDomains{"example.jp", "example.ne.jp", "example.co.jp",
                                                       "example.com"};

constexpr std::array<std::string_view, 4> kPayments{"クレジットカード", "代金引換", "銀行振込",
                                                    "コンビニ払い"};

struct Product
{
    std::string_view name;
    int price;
};

constexpr std::array<Product, 10> kProducts{{
    {"深蒸し煎茶「みどりの香」100g", 1280},
    {"宇治抹茶ロールケーキ", 2160},
    {"ほうじ茶ティーバッグ 20包", 864},
    {"玄米茶 200g", 756},
    {"抹茶どら焼き 5個入", 1620},
    {"和紅茶 50g", 1080},
    {"常滑焼 急須", 4400},
    {"湯呑み 2客セット", 3300},
    {"煎茶ギフトセット", 5400},
    {"茶香炉", 2750},
}};

// A subtotal of at least 5000 yen ships free; below that, 660 yen is added.
constexpr int kFreeShippingFrom = 5000;
constexpr int kShipping = 660;

// The first order's time, 1 May 2024 09:00 in Japan (midnight UTC).
constexpr std::chrono::sys_seconds kFirstOrder{
    std::chrono::sys_days{std::chrono::year{2024} / std::chrono::May / 1}};

// Indexed by weekday::c_encoding (Sunday is 0), and kMonths by month minus one.
constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct LocalTime
{
    int year, month, day, hour, minute, second, weekday;
};

// Japan keeps UTC+9 with no daylight saving, so nine hours are added and the result is split into
// a day and a time within it. kFirstOrder itself gives 2024-05-01 09:00:00, weekday 3.
LocalTime JapanTime(std::chrono::sys_seconds at)
{
    using namespace std::chrono;
    const sys_seconds local = at + hours{9};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(weekday{day}.c_encoding())};
}

template <typename... Args> std::string Formatted(const char* format, Args... args)
{
    std::array<char, 128> text{};
    const int length = std::snprintf(text.data(), text.size(), format, args...);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

} // namespace

RandomOrders::RandomOrders(std::uint64_t seed) : random_(seed) {}

// count must be above zero; the modulo gives a value from 0 to count - 1.
std::size_t RandomOrders::Pick(std::size_t count)
{
    return static_cast<std::size_t>(random_() % count);
}

// Both ends are included: Between(1, 3) yields 1, 2 or 3.
int RandomOrders::Between(int low, int high)
{
    return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
}

OrderMail RandomOrders::Next()
{
    // The clock moves forward at least 20 seconds per call, so each order's time is later than the
    // one before.
    secondsSinceStart_ += Between(20, 240);
    ++sequence_;
    const LocalTime at = JapanTime(kFirstOrder + std::chrono::seconds{secondsSinceStart_});
    // data() can be passed to %s because these views cover whole literals, which end in a null.
    const auto weekday = kWeekdays[static_cast<std::size_t>(at.weekday)].data();
    const auto month = kMonths[static_cast<std::size_t>(at.month - 1)].data();

    OrderMail mail;
    const auto set = [&](Field field, std::string value) { mail.values[SlotOf(field)] = std::move(value); };
    const Name& family = kFamilyNames[Pick(kFamilyNames.size())];
    const Name& given = kGivenNames[Pick(kGivenNames.size())];
    const std::string orderNumber = Formatted("MD%04d%02d%02d-%06llu", at.year, at.month, at.day,
                                              static_cast<unsigned long long>(sequence_));
    set(Field::Data1, orderNumber);
    set(Field::Data2,
        Formatted("%04d年%02d月%02d日 %02d:%02d", at.year, at.month, at.day, at.hour, at.minute));
    set(Field::Name1, std::string(family.written) + "　" + std::string(given.written));
    set(Field::Name2, std::string(family.kana) + "　" + std::string(given.kana));
    set(Field::PostalCode, Formatted("%03d-%04d", Between(0, 999), Between(0, 9999)));
    set(Field::Address1, std::string(kTowns[Pick(kTowns.size())]) +
                             Formatted("%d-%d-%d", Between(1, 9), Between(1, 30), Between(1, 20)));
    set(Field::Address2, std::string(kBuildings[Pick(kBuildings.size())]) +
                             Formatted(" %d%02d号室", Between(1, 12), Between(1, 9)));
    set(Field::Phone1, Pick(2) == 0
                           ? Formatted("0%d-%04d-%04d", Between(3, 9), Between(0, 9999), Between(0, 9999))
                           : Formatted("0%d0-%04d-%04d", Between(7, 9), Between(0, 9999), Between(0, 9999)));
    set(Field::MailAddress, std::string(given.latin) + "." + std::string(family.latin) +
                                Formatted("%d@", Between(1, 99)) +
                                std::string(kMailDomains[Pick(kMailDomains.size())]));

    // Three random products of 1 to 3 units each. For example, 1280×3 + 864 + 756 = 5460 reaches
    // 5000, so shipping is 0 and Memo1 holds "5,460"; a subtotal of 4000 would give "4,660".
    int subtotal = 0;
    for (OrderItem& item : mail.items) {
        const Product& product = kProducts[Pick(kProducts.size())];
        item = {std::string(product.name), product.price, Between(1, 3)};
        subtotal += item.price * item.quantity;
    }
    mail.shipping = subtotal >= kFreeShippingFrom ? 0 : kShipping;
    set(Field::Memo1, GroupedYen(subtotal + mail.shipping));
    mail.payment = kPayments[Pick(kPayments.size())];

    // The fixed +0900 offset matches JapanTime. fromLineDate pads the day with a space (%2d), as
    // the mbox separator form does.
    mail.dateHeader = Formatted("%s, %02d %s %04d %02d:%02d:%02d +0900", weekday, at.day, month, at.year,
                                at.hour, at.minute, at.second);
    mail.fromLineDate = Formatted("%s %s %2d %02d:%02d:%02d %04d", weekday, month, at.day, at.hour, at.minute,
                                  at.second, at.year);
    // Append uses this both as the Message-ID and inside the multipart boundary.
    mail.messageId = orderNumber + ".order@midorido.example.jp";
    return mail;
}

} // namespace quilla::bench
