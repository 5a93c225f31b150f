// Translations of the game's texts, in the order of kLanguages:
// en, zh-Hans, zh-Hant, fr, it, de, es, nl, ru, ko, ja, pt, tr.
#include "tools/assetgen/texts.h"

#include <array>

#include "tools/assetgen/eggs.h"
#include "tools/assetgen/plist.h"

namespace assetgen {

// Builds two XML documents as strings and lists the keys of the first. A text's language is known
// by position alone: column i of each row in the table belongs to kLanguages[i], so the two orders
// must change together. textsXml walks the rows and, inside each row, the languages, while
// textKeys walks the same rows and so gives the same keys in the same order. gameXml draws on the
// egg designs instead and writes its other values as literals.
const std::vector<std::string> kLanguages{"en", "zh-Hans", "zh-Hant", "fr", "it", "de", "es",
                                          "nl", "ru",      "ko",      "ja", "pt", "tr"};

namespace {

// One row of the table. The id goes into an XML attribute as it stands, so it must hold no quote,
// ampersand or angle bracket; the texts are escaped on output.
struct Entry {
    const char* id;
    // The 13 must equal the number of languages. A row with too many strings fails to compile, but
    // one with too few compiles and leaves null pointers at its end.
    std::array<const char*, 13> text;
};

// Placeholders must survive translation: share_text needs its one %s, and time_format needs %d
// before %s. By printf rules, 5 with "min" gives "5 min" in English, while 5 with "分" gives "5分"
// in Japanese, whose format has no space.
const Entry kTexts[] = {
    {"play_new_game",
     {"Try our new game!", "试试我们的新游戏！", "試試我們的新遊戲！", "Essaie notre nouveau jeu !",
      "Prova il nostro nuovo gioco!", "Probier unser neues Spiel!", "¡Prueba nuestro nuevo juego!",
      "Probeer ons nieuwe spel!", "Попробуй нашу новую игру!", "새 게임도 해 보세요!",
      "新しいゲームも遊んでみてね！", "Experimente o nosso novo jogo!", "Yeni oyunumuzu dene!"}},
    {"quit_game",
     {"Do you really want to quit?", "确定要退出游戏吗？", "確定要退出遊戲嗎？",
      "Veux-tu vraiment quitter ?", "Vuoi davvero uscire?", "Willst du das Spiel wirklich beenden?",
      "¿De verdad quieres salir?", "Wil je echt stoppen?", "Вы действительно хотите выйти?",
      "정말 게임을 종료할까요?", "本当にゲームを終了しますか？", "Quer mesmo sair?",
      "Gerçekten çıkmak istiyor musun?"}},
    {"no",
     {"No", "否", "否", "Non", "No", "Nein", "No", "Nee", "Нет", "아니요", "いいえ", "Não",
      "Hayır"}},
    {"yes", {"Yes", "是", "是", "Oui", "Sì", "Ja", "Sí", "Ja", "Да", "예", "はい", "Sim", "Evet"}},
    {"achievements",
     {"Achievements", "成就", "成就", "Succès", "Obiettivi", "Erfolge", "Logros", "Prestaties",
      "Достижения", "업적", "実績", "Conquistas", "Başarımlar"}},
    {"leaderboards",
     {"Leaderboards", "排行榜", "排行榜", "Classements", "Classifiche", "Bestenlisten",
      "Clasificaciones", "Ranglijsten", "Таблицы рекордов", "순위표", "ランキング", "Placares",
      "Liderlik tabloları"}},
    {"h", {"h", "小时", "小時", "h", "h", "Std.", "h", "u", "ч", "시간", "時間", "h", "sa"}},
    {"m", {"min", "分", "分", "min", "min", "Min.", "min", "min", "мин", "분", "分", "min", "dk"}},
    {"s", {"s", "秒", "秒", "s", "s", "Sek.", "s", "s", "с", "초", "秒", "s", "sn"}},
    {"time_format",
     {"%d %s", "%d%s", "%d%s", "%d %s", "%d %s", "%d %s", "%d %s", "%d %s", "%d %s", "%d%s", "%d%s",
      "%d %s", "%d %s"}},
    {"time_separator", {" ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
    {"gift_ready",
     {"Your gift is ready! Come and collect your coins.", "你的礼物准备好了！快来领取金币吧。",
      "你的禮物準備好了！快來領取金幣吧。", "Ton cadeau est prêt ! Viens récupérer tes pièces.",
      "Il tuo regalo è pronto! Vieni a prendere le tue monete.",
      "Dein Geschenk ist bereit! Hol dir deine Münzen.",
      "¡Tu regalo está listo! Ven a recoger tus monedas.",
      "Je cadeau staat klaar! Kom je munten ophalen.", "Твой подарок готов! Забери свои монеты.",
      "선물이 준비됐어요! 코인을 받으러 오세요.",
      "プレゼントの準備ができたよ！コインを受け取りに来てね。",
      "Seu presente está pronto! Venha pegar suas moedas.",
      "Hediyen hazır! Gel, altınlarını topla."}},
    {"share_text",
     {"I kept my finger on the egg for %s in Tindra! Can you beat me?",
      "我在 Tindra 里按住蛋坚持了 %s！你能超过我吗？",
      "我在 Tindra 裡按住蛋堅持了 %s！你能超越我嗎？",
      "J'ai gardé le doigt sur l'œuf pendant %s dans Tindra ! Tu peux faire mieux ?",
      "Ho tenuto il dito sull'uovo per %s in Tindra! Riesci a battermi?",
      "Ich habe in Tindra %s lang das Ei gehalten! Schaffst du mehr?",
      "¡Mantuve el dedo sobre el huevo %s en Tindra! ¿Puedes superarme?",
      "Ik hield mijn vinger %s op het ei in Tindra! Kun jij dat verslaan?",
      "Я удержал палец на яйце %s в Tindra! Сможешь больше?",
      "Tindra에서 %s 동안 알을 눌렀어요! 저를 이길 수 있나요?",
      "Tindraで%sも卵を押さえ続けたよ！君は超えられる？",
      "Segurei o dedo no ovo por %s no Tindra! Consegue me vencer?",
      "Tindra'da parmağımı %s boyunca yumurtada tuttum! Beni geçebilir misin?"}},
};

}  // namespace

std::vector<std::string> textKeys() {
    std::vector<std::string> keys;
    for (const Entry& e : kTexts)
        keys.push_back(e.id);
    return keys;
}

// Relies on kLanguages, which is constructed at run time, so don't call this from another file's
// static initialiser.
std::string textsXml() {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<texts>\n";
    for (const Entry& e : kTexts) {
        // The std::string is needed because a literal and a const char* can't be added to each
        // other.
        out += std::string("  <text id=\"") + e.id + "\">\n";
        // The index picks both the tag and the text: in the "no" row, i = 3 puts "Non" into an fr
        // element. Language codes become tag names, so they must be valid XML names.
        for (size_t i = 0; i < kLanguages.size(); ++i)
            out += "    <" + kLanguages[i] + ">" + xmlEscaped(e.text[i]) + "</" + kLanguages[i] +
                   ">\n";
        out += "  </text>\n";
    }
    return out + "</texts>\n";
}

std::string gameXml() {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game version=\"1\">\n";
    out += "  <eggs price=\"200\">\n";
    // Numbers the eggs from 0 in the order of eggDesigns(), so reordering or inserting a design
    // shifts the indexes after it.
    int index = 0;
    for (const EggDesign& d : eggDesigns())
        out += "    <egg index=\"" + std::to_string(index++) + "\" name=\"" + d.name + "\"/>\n";
    out += "  </eggs>\n";
    out += "  <coins coin=\"2\" bigCoin=\"4\" bigCoinChance=\"0.05\"/>\n";
    out += "  <gift everyHours=\"8\" minCoins=\"60\" maxCoins=\"140\"/>\n";
    out += "  <video rewardCoins=\"60\"/>\n";
    return out + "</game>\n";
}

}  // namespace assetgen
