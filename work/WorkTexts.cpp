/*
 * Builds user-facing messages: one function maps an errno to a short reason, and the other puts
 * values such as that reason or a file name into a message pattern.
 */
#include "WorkTexts.h"

#include <cerrno>
#include <cstring>

namespace {

struct Reason {
    int error;
    const char* text;
};

// Searched from the top by FileErrorText; codes may share a text, as EACCES and EPERM do, and a
// code with no row falls through to strerror_r.
const Reason kReasons[] = {
    {ENOSPC, "ディスクがいっぱいです"},
    {EDQUOT, "ディスクの割り当てを使い切りました"},
    {EACCES, "書き込みや読み込みの権限がありません"},
    {EPERM, "書き込みや読み込みの権限がありません"},
    {EROFS, "読み込み専用の場所です"},
    {ENOENT, "ファイルまたはフォルダーがありません"},
    {ENOTDIR, "フォルダーがありません"},
    {EISDIR, "フォルダーです"},
    {EINVAL, "普通のファイルではありません"},
    {EIO, "ディスクの読み書きに失敗しました"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {ELOOP, "シンボリックリンクがループしています"},
    {EFBIG, "ファイルが大きすぎます"},
    {EEXIST, "同じ名前のファイルがあります"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENXIO, "普通のファイルではありません"},
};

}  // namespace

std::string FillInText(const char* pattern, const std::string& first, const std::string& second) {
    std::string text = pattern;
    for (const std::string* value : {&first, &second}) {
        const std::size_t at = text.find("%s");
        // A pattern without "%s" comes back unchanged.
        if (at == std::string::npos) break;
        text.replace(at, 2, *value);
    }
    return text;
}

std::string FileErrorText(int error) {
    for (const Reason& reason : kReasons)
        if (reason.error == error) return reason.text;
    // The GNU strerror_r, in the language of the locale the program runs in.
    char buffer[256];
    // May return a pointer to a fixed string instead of filling buffer, so the result is what
    // counts; it becomes a std::string before buffer goes out of scope.
    return strerror_r(error, buffer, sizeof buffer);
}
