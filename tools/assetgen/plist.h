// A writer for the XML property lists of the pack (atlases and particle systems).
#pragma once

#include <string>

namespace assetgen {

// A number in the shortest exact-enough form: "12", "0.5", "-3.25".
std::string number(double v);
std::string pointText(double x, double y);                  // "{x,y}"
std::string rectText(int x, int y, int w, int h);           // "{{x,y},{w,h}}"
std::string colorText(float r, float g, float b, float a);  // "{r,g,b,a}"

// Text with &, < and > written as references.
std::string xmlEscaped(const std::string& s);

class Plist {
public:
    Plist();
    void beginDict(const std::string& key = "");  // a key names the dict inside a dict
    void endDict();
    void string(const std::string& key, const std::string& value);
    void integer(const std::string& key, long value);
    void real(const std::string& key, double value);
    void boolean(const std::string& key, bool value);
    // The whole document, closed.
    std::string text() const;

private:
    void line(const std::string& s);
    std::string out_;
    int depth_ = 1;
};

// Writes `text` to `path`, creating the folders on the way; false and a log line on failure.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace assetgen
