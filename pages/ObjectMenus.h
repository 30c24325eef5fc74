/*
 * Describes three object menus as constant tables of lines, where each feature link carries a test
 * on the guide's flags. When a page is composed, the test is called with the state and the page's
 * object number, and its line is left out if it fails. Adding a feature thus moves its link from
 * the addition menu to the other two once the flag is set. The tables themselves hold no state.
 */
#pragma once

// The menus of one object: what can be added to it, changed in it, taken out
// of it. A link is offered only where the script holds what it works on; an
// object number that names no object offers none of them.
#include "BodyLine.h"
#include "CommonLines.h"
#include "GuideState.h"

inline bool InUse(const GuideState& s, std::int32_t n) { return s.Flags().ObjectExists(n); }
inline bool Animated(const GuideState& s, std::int32_t n) { return s.Flags().ObjectAnimated(n); }
inline bool InUseAnimated(const GuideState& s, std::int32_t n) { return InUse(s, n) && s.Flags().ObjectAnimated(n); }
inline bool InUseOperated(const GuideState& s, std::int32_t n) { return InUse(s, n) && s.Flags().ObjectOperated(n); }
inline bool InUseColliding(const GuideState& s, std::int32_t n) { return InUse(s, n) && s.Flags().ObjectCollides(n); }
inline bool InUseWandering(const GuideState& s, std::int32_t n) { return InUse(s, n) && s.Flags().ObjectWanders(n); }
// Not the plain negation of InUseAnimated: for a number without an object both are false, so
// neither menu offers the link.
inline bool InUseNotAnimated(const GuideState& s, std::int32_t n) { return InUse(s, n) && !s.Flags().ObjectAnimated(n); }
inline bool InUseNotOperated(const GuideState& s, std::int32_t n) { return InUse(s, n) && !s.Flags().ObjectOperated(n); }
inline bool InUseNotColliding(const GuideState& s, std::int32_t n) { return InUse(s, n) && !s.Flags().ObjectCollides(n); }
inline bool InUseNotWandering(const GuideState& s, std::int32_t n) { return InUse(s, n) && !s.Flags().ObjectWanders(n); }

// An object can only be taken out once nothing else in the script uses it.
inline bool InUseWithoutFeatures(const GuideState& s, std::int32_t n) {
    // All four feature flags must be clear, so a new kind of feature needs its flag tested here
    // too. An object that is only operated fails on that one flag.
    return InUse(s, n) && !s.Flags().ObjectOperated(n) && !s.Flags().ObjectAnimated(n) && !s.Flags().ObjectCollides(n) && !s.Flags().ObjectWanders(n);
}

// An object with all four features keeps just the heading and the home link, as those lines carry
// no test.
inline constexpr BodyLine kAdditionBody[] = {
    Line("<h1>オブジェクト%dのどの機能を追加しますか？</h1>\n"),
    LineIf(InUseNotAnimated, "<h3><a href=\"animation_character%d.html\">オブジェクト%dのアニメーションを追加</a></h3>\n"),
    LineIf(InUseNotOperated, "<h3><a href=\"operate_character%d.html\">オブジェクト%dをキーボード操作</a></h3>\n"),
    LineIf(InUseNotColliding, "<h3><a href=\"conflict_character%d.html\">オブジェクト%dが他のオブジェクトと衝突したら</a></h3>\n"),
    LineIf(InUseNotWandering, "<h3><a href=\"random_move%d.html\">オブジェクト%dをランダムに進める</a></h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};

// The erase link never appears beside a feature's removal link, because its test demands that all
// four flags are clear.
inline constexpr BodyLine kDeletionBody[] = {
    Line("<h1>オブジェクト%dのどの機能を削除しますか？</h1>\n"),
    LineIf(InUseWithoutFeatures, "<h3><a href=\"erase_character%d.html\">オブジェクト%dを削除</a></h3>\n"),
    LineIf(InUseOperated, "<h3><a href=\"delete_operate%d.html\">オブジェクト%dのキーボード操作削除</a></h3>\n"),
    LineIf(Animated, "<h3><a href=\"delete_pose%d.html\">オブジェクト%dのアニメーションのポーズを削除します。</a></h3>\n"),
    LineIf(InUseColliding, "<h3><a href=\"delete_conflict%d.html\">オブジェクト%dの当たり判定を削除</a></h3>\n"),
    LineIf(InUseWandering, "<h3><a href=\"delete_random_move%d.html\">オブジェクト%dをランダムに前進を削除</a></h3>\n"),
    Line("<h3>オブジェクトを削除するにはそのオブジェクトが使ってる機能をすべて削除する必要があります。</h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};

// Position and file need only an existing object, the other links their feature as well: an object
// that is only operated gets three links before the home link.
inline constexpr BodyLine kModificationBody[] = {
    Line("<h1>オブジェクト%dの機能を変更しますか？</h1>\n"),
    LineIf(InUse, "<h3><a href=\"modify_character_pos%d.html\">オブジェクト%dの位置と回転角度を変更</a></h3>\n"),
    LineIf(InUse, "<h3><a href=\"modify_character_file%d.html\">オブジェクト%dのファイルを変更</a></h3>\n"),
    LineIf(InUseAnimated, "<h3><a href=\"modify_qua_file%d.html\">オブジェクト%dのアニメーションを変更</a></h3>\n"),
    LineIf(InUseOperated, "<h3><a href=\"modify_operate%d.html\">オブジェクト%dのキーボード操作を変更</a></h3>\n"),
    LineIf(InUseColliding, "<h3><a href=\"modify_conflict%d.html\">オブジェクト%dと他のオブジェクトとの衝突時のイベントの変更</a></h3>\n"),
    LineIf(InUseWandering, "<h3><a href=\"modify_random_move%d.html\">オブジェクト%dがランダム前進する際の速度や回転の変更</a></h3>\n"),
    Line(kHomeLink),
    Line(kBlankLine),
};
