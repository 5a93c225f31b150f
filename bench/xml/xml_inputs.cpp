// Generator of the benchmark documents. A fixed seed keeps them identical run to run.
#include "bench/xml/xml_inputs.h"

#include <random>

namespace xml_bench {

namespace {

const char* const kWords[] = {"egg",  "coin", "magnet", "freeze", "gift",  "shop",
                              "best", "time", "round",  "skin",   "hours", "bonus"};

std::string words(std::mt19937& rng, int n) {
    std::string out;
    for (int i = 0; i < n; i++) {
        if (i) out += ' ';
        out += kWords[rng() % 12];
    }
    return out;
}

void item(std::string& out, std::mt19937& rng, int id) {
    std::string n = std::to_string(id);
    out += "    <item id=\"" + n + "\" sku=\"T-" + n + "\" price=\"" + std::to_string(rng() % 900) +
           ".99\" stock=\"" + std::to_string(rng() % 40) + "\">\n";
    out += "      <title>" + words(rng, 3) + " &amp; " + words(rng, 2) + "</title>\n";
    out += "      <description>" + words(rng, 12) + " &lt;new&gt; caf&#xE9; &#8364;" +
           std::to_string(rng() % 100) + " &quot;" + words(rng, 4) + "&quot;</description>\n";
    out += "      <tags>";
    for (int t = 0, tags = 1 + rng() % 3; t < tags; t++)
        out += "<tag>" + words(rng, 1) + "</tag>";
    out += "</tags>\n";
    out += "      <size w=\"" + std::to_string(rng() % 100) + "\" h=\"" +
           std::to_string(rng() % 100) + "\"/>\n";
    out += "    </item>\n";
}

}  // namespace

std::string catalogue_document() {
    std::mt19937 rng(2024);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue version=\"3\">\n";
    int id = 0;
    for (int section = 0; out.size() < 10'000'000; section++) {
        out += "  <section name=\"" + words(rng, 2) + "\" n=\"" + std::to_string(section) + "\">\n";
        for (int i = 0; i < 40; i++)
            item(out, rng, id++);
        out += "  </section>\n";
    }
    out += "</catalogue>\n";
    return out;
}

std::string save_document() {
    return "<root><help>0</help><music>1</music><sfx>1</sfx><best>48.2137</best>"
           "<total>1234.56</total><money>150</money><egg>3</egg><purchased>0 2 3 7</purchased>"
           "<lastGiftTime>1718031245</lastGiftTime><EggCatcher>2</EggCatcher>"
           "<BubbleBlast>1</BubbleBlast><TinyTowers>2</TinyTowers><StarHop>0</StarHop>"
           "<NightDrive>2</NightDrive><review>1</review></root>";
}

std::string texts_document() {
    static const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "fr", "it", "de", "es",
                                             "nl", "ru",      "ko",      "ja", "pt", "tr"};
    static const char* const kSamples[] = {
        "Your gift is ready!",
        "\xe4\xbd\xa0\xe7\x9a\x84\xe7\xa4\xbc\xe7\x89\xa9",
        "\xe4\xbd\xa0\xe7\x9a\x84\xe7\xa6\xae\xe7\x89\xa9",
        "Votre cadeau est pr\xc3\xaat",
        "Il tuo regalo",
        "Dein Geschenk ist da",
        "Tu regalo est\xc3\xa1 listo",
        "Je cadeau is klaar",
        "\xd0\x9f\xd0\xbe\xd0\xb4\xd0\xb0\xd1\x80\xd0\xbe\xd0\xba",
        "\xec\x84\xa0\xeb\xac\xbc",
        "\xe3\x82\xae\xe3\x83\x95\xe3\x83\x88",
        "Seu presente",
        "Hediyen haz\xc4\xb1r"};
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n";
    for (int e = 0; e < 200; e++) {
        out += "  <text id=\"key_" + std::to_string(e) + "\">\n";
        for (int l = 0; l < 13; l++)
            out += std::string("    <") + kLanguages[l] + ">" + kSamples[l] + " " +
                   std::to_string(e) + "</" + kLanguages[l] + ">\n";
        out += "  </text>\n";
    }
    out += "</texts>\n";
    return out;
}

std::string distinct_names_document(size_t count) {
    std::string out = "<keys>\n";
    for (size_t i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        out += "  <key_" + n + ">" + n + "</key_" + n + ">\n";
    }
    out += "</keys>\n";
    return out;
}

const std::vector<Input>& documents() {
    static const std::vector<Input> all = {
        {"catalogue", catalogue_document()},
        {"save", save_document()},
        {"texts", texts_document()},
    };
    return all;
}

const std::vector<Input>& distinct_names_documents() {
    static const std::vector<Input> all = [] {
        std::vector<Input> made;
        for (size_t count : {25'000, 50'000, 100'000, 200'000, 400'000})
            made.push_back({"names-" + std::to_string(count / 1000) + "k",
                            distinct_names_document(count), count});
        return made;
    }();
    return all;
}

}  // namespace xml_bench
