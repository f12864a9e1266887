/*
 * Checks the lookup between parameter keys and their captions, which are held as CP1251 bytes.
 * ParameterCaption goes from key to caption and ParameterKey goes back, and a text that is not
 * found is returned as it came. The pairs must be one to one, and no two names may share a
 * NameHash. The last test pins the order and bytes of both tables, so an edit to either needs new
 * lengths and digests there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "platform/TextEncoding.h"

namespace {

// A u8 literal is made of char8_t and does not convert to std::string by itself. The plain
// literals in these tests are compared with captions directly, so they must compile to CP1251.
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(ParameterKeys, CaptionAndKeyOfKnownPairs) {
    EXPECT_EQ(ParameterCaption("SamplesList"), "Список выборок");
    EXPECT_EQ(ParameterKey("Список выборок"), "SamplesList");
    // Key and caption differ by a single letter here, so each must be found only in its own
    // direction.
    EXPECT_EQ(ParameterCaption("sample_n"), "samples_n");
    EXPECT_EQ(ParameterKey("samples_n"), "sample_n");
    EXPECT_EQ(ParameterCaption("samples_n"), "samples_n");  // not a key
    EXPECT_EQ(ParameterCaption(ParamKey::RNGSeed), "ГСЧ");
    EXPECT_EQ(ParameterKey("Размер окна наблюдений М"), "NoughabiKulbakLeiblerM");
    // The captions are CP1251 bytes: С=D1 п=EF и=E8 с=F1 о=EE к=EA.
    EXPECT_EQ(ParameterCaption("SamplesList").substr(0, 6), "\xD1\xEF\xE8\xF1\xEE\xEA");
    // The last letter is the Cyrillic capital Em (CP1251 0xCC), not a Latin M.
    EXPECT_EQ(ParameterCaption("NoughabiKulbakLeiblerM").back(), '\xCC');
}

TEST(ParameterKeys, UnknownTextsComeBackUnchanged) {
    // The match is exact: another case or a trailing blank makes a key unknown. ReturnGetNewJob
    // and the last four are real keys, but they have no caption and so come back unchanged too.
    for (std::string text : {"ReturnGetNewJob", "netThreadIdJob", "sampleslist", "SamplesList ", "", "Нечто",
                             "NeedWaitTimeForNewJob", "ConnectToRemoteIp", "ConnectToRemotePort",
                             "UseForceCompute"}) {
        EXPECT_EQ(ParameterCaption(text), text);
        EXPECT_EQ(ParameterKey(text), text);
    }
}

TEST(ParameterKeys, EveryPairRoundTripsAndTheTablesAreOneToOne) {
    // A set drops duplicates, so its size counts the different keys.
    std::set<std::string> keys(ParameterKeyTable, ParameterKeyTable + ParameterKeyCount);
    EXPECT_EQ(keys.size(), 74u);
    EXPECT_EQ(keys.count(ParamKey::netThreadIdJob), 0u);

    std::set<std::string> captionKeys, captions;
    for (const auto& pair : ParameterCaptionTable) {
        EXPECT_EQ(keys.count(pair.key), 1u) << pair.key;
        EXPECT_EQ(ParameterCaption(pair.key), pair.caption);
        EXPECT_EQ(ParameterKey(ParameterCaption(pair.key)), pair.key);
        EXPECT_EQ(ParameterCaption(ParameterKey(pair.caption)), pair.caption);
        // A text that was both a key and a caption could not be told apart when it is looked up.
        EXPECT_EQ(keys.count(pair.caption), 0u) << "a caption that is also a key: " << pair.caption;
        captionKeys.insert(pair.key);
        captions.insert(pair.caption);
    }
    EXPECT_EQ(captionKeys.size(), 69u);
    EXPECT_EQ(captions.size(), 69u);

    std::set<std::string> withoutCaption;
    for (const std::string& k : keys) {
        if (!captionKeys.count(k)) withoutCaption.insert(k);
    }
    // 74 keys less the 69 with a caption leaves these five.
    EXPECT_EQ(withoutCaption, (std::set<std::string>{"ReturnGetNewJob", "NeedWaitTimeForNewJob", "ConnectToRemoteIp",
                                                     "ConnectToRemotePort", "UseForceCompute"}));
    EXPECT_EQ(ParameterCaption(""), "");
    EXPECT_EQ(ParameterKey(""), "");
}

TEST(ParameterKeys, TableOrderAndSpellings) {
    EXPECT_STREQ(ParameterKeyTable[0], "num_eq");
    EXPECT_STREQ(ParameterKeyTable[14], "AuxillaryCriteriaList");
    EXPECT_STREQ(ParameterKeyTable[73], "FinishedTestSim");
    EXPECT_EQ(ParameterCaption("HitSignificanceLevelsList"),
              "Список уровней значимости для сработавших критических областей");
    EXPECT_EQ(platform::Cp1251ToUtf8(ParameterCaption("EstimateByGroupedSample")),
              Utf8(u8"Вычислять оценки параметров распределения по группированной выборке"));
}

// Distinct keys and captions must stay distinct keys inside a set.
TEST(ParameterKeys, NoTwoKeysOrCaptionsShareANameHash) {
    std::set<std::int32_t> hashes;
    std::size_t count = 0;
    for (const char* k : ParameterKeyTable) {
        hashes.insert(NameHash(k));
        ++count;
    }
    // This key is not in the table, so it is added by hand.
    hashes.insert(NameHash(ParamKey::netThreadIdJob));
    ++count;
    for (const auto& pair : ParameterCaptionTable) {
        hashes.insert(NameHash(pair.caption));
        ++count;
    }
    // The sizes agree only if no hash occurs twice. With 74 keys, this extra one and 69 captions,
    // that means 144 different hashes.
    EXPECT_EQ(hashes.size(), count);
}

}  // namespace

// Every byte of both tables at once: the keys in table order, then each pair,
// each text followed by a NUL. Lengths and NameHash digests computed with
// Python from the vocabulary table encoded as cp1251.
TEST(ParameterKeys, TablesMatchTheVocabularyByteForByte) {
    std::string keys;
    // The NUL marks where a text ends. Without it, moving a letter from one key to the next would
    // give the same bytes.
    for (const char* k : ParameterKeyTable) keys.append(k).push_back('\0');
    std::string pairs;
    for (const auto& pair : ParameterCaptionTable) {
        pairs.append(pair.key).push_back('\0');
        pairs.append(pair.caption).push_back('\0');
    }
    // Of the 1162 bytes, 74 are the closing NULs, which leaves 1088 for the keys themselves.
    EXPECT_EQ(keys.size(), 1162u);
    EXPECT_EQ(NameHash(keys), -1607420060);
    EXPECT_EQ(pairs.size(), 2733u);
    EXPECT_EQ(NameHash(pairs), -1850378687);
}
