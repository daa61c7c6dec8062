// One request to the game server: a form of percent-encoded fields that begins with the command, and the request
// code, the digest of the signed fields' raw values followed by the signing secret.
#pragma once

#include <string>
#include <string_view>

// Every byte but letters, digits and "-._~" as "%XX", so that no value can end a field or add one.
std::string PercentEncode(std::string_view value);

class MPForm {
public:
    explicit MPForm(std::string_view command);

    // A field outside the request code ("game", "build").
    MPForm& Plain(std::string_view key, std::string_view value);
    // A field whose value the request code covers, in the order of the calls.
    MPForm& Signed(std::string_view key, std::string_view value);

    // The body as it stands, for the requests that carry no code.
    const std::string& Unsigned() const { return body_; }
    // The body with the request code as its last field. The secret itself never enters the body.
    std::string SignedWith(std::string_view secret) const;
    // The raw values that the code covers, joined without a separator.
    const std::string& SignedText() const { return signedText_; }

private:
    std::string body_;
    std::string signedText_;
};
