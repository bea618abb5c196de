/*
 * Builds the store page's tree of UI objects and hands the widgets to the fields of UIStorePage,
 * UIStoreTab and UIStoreItem that work them. BuildStorePage makes the page and its sliding panel
 * first, then each part under that panel, since the parts write into the page and two buttons bind
 * to its methods. A product cell is built apart, by a template the page holds a pointer to. The
 * parts never measure each other: they line up because their offsets come from the same constants,
 * in portrait as one stack and in landscape as two columns.
 */
#include "scene/store_page.h"

#include <string>

#include "platform/engine/object_template.h"
#include "platform/framework/ui/clip_rect.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/scroll_area.h"
#include "scene/page_builder.h"
#include "ui/ui_store_item.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_page.h"
#include "ui/ui_store_tab.h"

namespace Kelvane::Dunmoor {

namespace {

using Store::UIStoreItem;
using Store::UIStorePage;
using Store::UIStoreTab;

constexpr const char* kStoreItemTemplate = "StoreItem";

// The panel from the top down: the coins and the close button, the tabs, the preview, the
// products down to the coins-for-ads button at the bottom. The products take what height the
// screen leaves: two rows and more on every screen, three on a 9:16 phone.
constexpr float kTabsTop = kMargin + kTouch + 26.0f;
constexpr Vec2 kTabSize{300.0f, kTouch};
// Tabs 300 wide at this step have 20 between them.
constexpr float kTabStep = 320.0f;
// Each top is the one above it plus that part's height and a gap of 20, so a change to the tabs
// moves the preview and the products too.
constexpr float kPreviewTop = kTabsTop + kTouch + 20.0f;
constexpr Vec2 kPreviewSize{920.0f, 380.0f};
// The 380 is the height in kPreviewSize: change both together, or the products overlap the preview
// or leave a hole.
constexpr float kProductsTop = kPreviewTop + 380.0f + 20.0f;
constexpr Vec2 kCoinsForAdsSize{460.0f, 160.0f};
// Measured up from the screen's bottom: the banner, a margin, the 160 of kCoinsForAdsSize and a
// gap of 20.
constexpr float kProductsBottom = kBannerHeight + kMargin + 160.0f + 20.0f;
constexpr float kProductsWidth = 960.0f;
// On a landscape screen the products take a column down the right, from the preview's top to the
// banner strip, and the preview and the coins-for-ads button the room left of it.
constexpr float kLandscapeProductsBottom = kBannerHeight + kMargin;
// The coins-for-ads button stands at the same height in both shapes, so what ends above it in
// landscape is the preview, at the line where the products end in portrait.
constexpr float kLandscapePreviewBottom = kProductsBottom;
// Three cells of 280 and two gaps of 40: the grid's width.
constexpr Vec2 kCellSize{280.0f, 280.0f};
constexpr float kCellGap = 40.0f;
// 920 in all. Centred in kProductsWidth it leaves 20 free at each side, and the scrollbar, 12
// wide, fits in the right one without covering a cell.
constexpr float kGridWidth = 3.0f * 280.0f + 2.0f * 40.0f;

struct StoreColors {
    Color panel = Color::FromHex(0x241812);
    Color preview = Color::FromHex(0x3B5A7A);
    Color outline = Color::FromHex(0x1A110C);
    Color coinPrice = Color::FromHex(0x6B4A1E);
    Color videoPrice = Color::FromHex(0x5B3F8C);
    Color affordable = Color::FromHex(0xFFF6E6);
    Color tooDear = Color::FromHex(0xFF7A66);
    // Dim enough that a locked skin reads as not owned, light enough that its palette shows.
    Color lockedPicture = Color::FromHex(0xB0B0B0);
    Color selection = Color::FromHex(0xFFD35A);
    Color unselectedTab = Color::FromHex(0x000000, 0.35f);
    Color scrollbar = Color::FromHex(0xFFF6E6, 0.5f);
    Color coinsForAds = Color::FromHex(0x3E8E4E);
};

// An element that only shows: presses go through it to the widget it sits on.
RectTransform& Decoration(PagesBuilder& build, SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                          Vec2 pivot, Vec2 position, Vec2 size) {
    return build.Element(parent, std::move(name), anchorMin, anchorMax, pivot, position, size);
}

// A template's build function gets only the root, so this makes its own PagesBuilder from the
// root's engine. Up the cell's 280, the name takes 10 to 62, the cost badge 67 to 123 and the
// picture 128 to 268. Making one of them taller means moving the others.
void BuildStoreItem(SceneObject& root) {
    PagesBuilder build(root.GetEngine());
    const StoreColors colors;
    auto& rect = root.AddComponent<RectTransform>();
    rect.Place({0.0f, 1.0f}, {0.0f, 1.0f}, kCentre, Vec2(0.0f), kCellSize);
    auto& item = root.AddComponent<UIStoreItem>();
    item.productMaskImage = &build.Backdrop(rect, Color{});
    item.productMaskImage->sprite = "store_cell";
    item.button = &root.AddComponent<Button>();

    // The name first: the game state reads a widget's first label as its caption.
    RectTransform& name =
        Decoration(build, root, "Name", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom, {0.0f, 10.0f}, {-20.0f, 52.0f});
    item.nameText = &build.Text(name, "", 38, build.palette.text);

    RectTransform& picture = Decoration(build, root, "Picture", kTop, kTop, kTop, {0.0f, -12.0f}, {200.0f, 140.0f});
    item.productImage = &build.Icon(picture, "");

    RectTransform& badge =
        Decoration(build, root, "CostOutline", kBottom, kBottom, kCentre, {0.0f, 95.0f}, {220.0f, 56.0f});
    item.costOutline = &build.Icon(badge, "store_badge", colors.outline);
    RectTransform& badgeBack = build.Stretched(badge.GetSceneObject(), "CostBackground");
    // Six smaller each way than the badge it stretches over, so the outline shows as a rim round
    // it.
    badgeBack.SetSizeDelta({-6.0f, -6.0f});
    item.costBackground = &build.Icon(badgeBack, "store_badge");
    RectTransform& currency = Decoration(build, badge.GetSceneObject(), "CurrencyImage", {0.0f, 0.5f}, {0.0f, 0.5f},
                                         {0.0f, 0.5f}, {10.0f, 0.0f}, {44.0f, 44.0f});
    item.currencyImage = &build.Icon(currency, "");
    // The width is the badge's less 72, so 148 of 220, ending 14 from the right edge. The text
    // therefore starts at 58, just clear of the currency picture, which ends at 54.
    RectTransform& cost = Decoration(build, badge.GetSceneObject(), "CostText", {0.0f, 0.0f}, {1.0f, 1.0f},
                                     {1.0f, 0.5f}, {-14.0f, 0.0f}, {-72.0f, 0.0f});
    item.costText = &build.Text(cost, "", 40, colors.affordable);
    item.costText->alignment = TextAlignment::Right;

    RectTransform& lock =
        Decoration(build, root, "Lock", kTopRight, kTopRight, kTopRight, {-10.0f, -10.0f}, {56.0f, 56.0f});
    item.lockImage = &build.Icon(lock, "lock");

    RectTransform& outline = build.Stretched(root, "SelectionOutline");
    item.selectionOutlineImage = &build.Icon(outline, "selection_outline", colors.selection);

    item.adsIcon = "video";
    // The cost background was made without a colour: the item is given both, one for each way of
    // paying, and likewise two colours for the cost text.
    item.inGamePurchaseTypeBackColor = colors.coinPrice;
    item.rewardedPurchaseTypeBackColor = colors.videoPrice;
    item.availableCostColor = colors.affordable;
    item.notAvailableCostColor = colors.tooDear;
    item.lockedPictureColor = colors.lockedPicture;
}

UIStoreTab& BuildTab(PagesBuilder& build, SceneObject& panel, int index) {
    const StoreColors colors;
    // Centres the row on the panel for any number of tabs: two would stand at -160 and 160, three
    // at -320, 0 and 320. The halving is done in floats, as whole numbers would put an even row
    // off centre.
    const float x = (float(index) - float(kStoreTabButtons - 1) * 0.5f) * kTabStep;
    RectTransform& rect =
        build.Element(panel, "tab:" + std::to_string(index), kTop, kTop, kTop, {x, -kTabsTop}, kTabSize);
    SceneObject& object = rect.GetSceneObject();
    auto& tab = object.AddComponent<UIStoreTab>();
    tab.backImage = &build.Backdrop(rect, build.palette.button);
    tab.button = &object.AddComponent<Button>();
    tab.text = &build.Caption(object, "", 50, build.palette.text);
    // No tab is chosen here. Both masks are made, this one over the whole tab and the other as a
    // strip 12 high along its bottom, and the tab keeps pointers to both.
    tab.disabledMask = &build.Icon(build.Stretched(object, "DisabledMask"), "", colors.unselectedTab);
    RectTransform& underline =
        Decoration(build, object, "EnabledMask", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom, Vec2(0.0f), {0.0f, 12.0f});
    tab.enabledMask = &build.Icon(underline, "", colors.selection);
    return tab;
}

void BuildPreview(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    const StoreColors colors;
    RectTransform& area = build.Element(panel, "preview", kTop, kTop, kTop, {0.0f, -kPreviewTop}, kPreviewSize);
    SceneObject& object = area.GetSceneObject();
    // In landscape the area stretches with the screen. Its width leaves out the products and three
    // margins: one at the left, one between the two, one at the right. Its height leaves out the
    // top and bottom insets, and as the pivot is in the middle, half their difference shifts it
    // into place: with 300 kept at the top and 400 at the bottom of a screen 1000 high, it is 300
    // high and centred 50 above the middle.
    build.InLandscape(area, {{0.0f, 0.0f},
                             {1.0f, 1.0f},
                             {0.0f, 0.5f},
                             {kMargin, (kLandscapePreviewBottom - kPreviewTop) * 0.5f},
                             {-(kProductsWidth + 3.0f * kMargin), -(kPreviewTop + kLandscapePreviewBottom)}});
    page.previewCanvasGroup = &object.AddComponent<FadeGroup>();
    // The preview only shows, so the group lets presses through.
    page.previewCanvasGroup->blocksRaycasts = false;
    page.backgroundImage = &build.Icon(build.Stretched(object, "backgroundImage"), "", colors.preview);
    page.previewImage = &build.Icon(build.Element(object, "previewImage", kCentre, Vec2(0.0f), {340.0f, 340.0f}), "");
    // Covers the whole area, where the picture above is a square of 340. Both are made, and the
    // page holds both.
    RectTransform& raw = build.Stretched(object, "previewRawImage");
    page.previewRawImage = &raw.GetSceneObject().AddComponent<RawImage>();
    page.previewRawImage->raycastTarget = false;
}

// The area is a window of fixed width, and the grid inside it is the content that scrolls. What
// must stay put while the products move is a child of the area, not of the grid.
void BuildProducts(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    const StoreColors colors;
    // Between the preview and the coins-for-ads button, whatever the screen's height.
    RectTransform& area = build.Element(panel, "productsScroll", {0.5f, 0.0f}, {0.5f, 1.0f}, kCentre,
                                        {0.0f, (kProductsBottom - kProductsTop) * 0.5f},
                                        {kProductsWidth, -(kProductsTop + kProductsBottom)});
    // A column at the right edge that starts level with the preview. It reaches lower than in
    // portrait, down to a margin above the banner, because the coins-for-ads button is then on the
    // left.
    build.InLandscape(area, {{1.0f, 0.0f},
                             {1.0f, 1.0f},
                             {1.0f, 0.5f},
                             {-kMargin, (kLandscapeProductsBottom - kPreviewTop) * 0.5f},
                             {kProductsWidth, -(kPreviewTop + kLandscapeProductsBottom)}});
    SceneObject& object = area.GetSceneObject();
    // Cuts the cells off at the area's edges, which would otherwise draw over the preview and the
    // button as they scroll.
    object.AddComponent<ClipRect>();
    auto& scroll = object.AddComponent<ScrollArea>();
    // One scroll area serves both of the page's fields.
    page.productsScroll = &scroll;
    page.scrollView = &scroll;

    // Hung from the top edge, so a change of height moves its bottom and the first row stays at
    // the top. The 920 holds three rows: three cells of 280 and two gaps of 40.
    RectTransform& grid = build.Element(object, "storeGrid", kTop, kTop, kTop, Vec2(0.0f), {kGridWidth, 920.0f});
    scroll.content = &grid;
    auto& layout = grid.GetSceneObject().AddComponent<GridLayout>();
    layout.cellSize = kCellSize;
    layout.spacing = Vec2(kCellGap);
    // Must agree with kGridWidth, which has room for exactly three cells.
    layout.columns = 3;
    auto& storeGrid = grid.GetSceneObject().AddComponent<Store::UIStoreItemsGrid>();
    storeGrid.gridLayourGroup = &layout;
    page.storeGrid = &storeGrid;

    // Under the area, so it stays along the bottom edge while the rows pass.
    RectTransform& fade =
        Decoration(build, object, "scrollFadeImage", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom, Vec2(0.0f), {0.0f, 90.0f});
    page.scrollFadeImage = &build.Icon(fade, "fade_bottom");
    RectTransform& bar = Decoration(build, object, "scrollbarVertical", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f},
                                    Vec2(0.0f), {12.0f, -20.0f});
    build.Icon(bar, "", colors.scrollbar);
    // The page gets the object rather than the image.
    page.scrollbarVertical = &bar.GetSceneObject();
}

void BuildCoinsPanel(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    RectTransform& coins =
        build.Element(panel, "coinsPanel", kTopLeft, kTopLeft, kTopLeft, {kMargin, -kMargin}, {240.0f, 120.0f});
    // The panel is no button, so its backdrop takes no presses.
    build.Backdrop(coins, build.palette.panel).raycastTarget = false;
    page.coinsPanel = &coins;
    RectTransform& icon = Decoration(build, coins.GetSceneObject(), "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                     {16.0f, 0.0f}, {96.0f, 96.0f});
    page.coinsPanelCurrencyImage = &build.Icon(icon, "coin");
    // The panel's 240 less 136 leaves 104 for the amount, from 120 to 224. The coin ends at 112,
    // so a longer number needs a wider panel or smaller text.
    RectTransform& amount = Decoration(build, coins.GetSceneObject(), "coinsText", {0.0f, 0.0f}, {1.0f, 1.0f},
                                       {1.0f, 0.5f}, {-16.0f, 0.0f}, {-136.0f, 0.0f});
    page.coinsText = &build.Text(amount, "0", 56, build.palette.gold);
    page.coinsText->alignment = TextAlignment::Right;
}

// Where the other pages show the level number, at its size: the store says what it is.
void BuildTitle(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    // Where the level number stands on the other pages, which the store hides.
    RectTransform& rect =
        Decoration(build, panel, "titleText", kTop, kTop, kTop, {0.0f, -60.0f}, {kTopRowLabelWidth, 120.0f});
    build.Text(rect, "Store", 84, build.palette.text).distanceField = true;  // it pops in with the page
    // The page gets the title's rect, not its text.
    page.titleText = &rect;
}

void BuildCloseButton(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    RectTransform& rect =
        build.Element(panel, "closeButton", kTopRight, kTopRight, kTopRight, {-kMargin, -kMargin}, {kTouch, kTouch});
    build.Backdrop(rect, build.palette.button);
    page.closeButton = &rect.GetSceneObject().AddComponent<Button>();
    // The caption first, for the game state; the icon above it.
    RectTransform& label = Decoration(build, rect.GetSceneObject(), "Label", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom,
                                      {0.0f, 8.0f}, {0.0f, 44.0f});
    build.Text(label, "Close", 34, build.palette.text);
    build.Icon(build.Element(rect.GetSceneObject(), "Icon", kTop, {0.0f, -14.0f}, {76.0f, 76.0f}), "close");
    // The delegate holds a bare pointer to the page. The button sits in the tree below the page's
    // own object.
    page.closeButton->onClick += Delegate<void()>::Bind<&UIStorePage::CloseButton>(&page);
}

void BuildCoinsForAdsButton(PagesBuilder& build, SceneObject& panel, UIStorePage& page) {
    const StoreColors colors;
    RectTransform& rect = build.Element(panel, "coinsForAdsButton", kBottom, kBottom, kBottom,
                                        {0.0f, kBannerHeight + kMargin}, kCoinsForAdsSize);
    // Moves to the bottom left corner, out of the way of the product column, at the same size and
    // height above the banner.
    build.InLandscape(rect, ScreenShapeLayout::Placement::At(kBottomLeft, kBottomLeft,
                                                             {kMargin, kBannerHeight + kMargin}, kCoinsForAdsSize));
    build.Backdrop(rect, colors.coinsForAds);
    SceneObject& object = rect.GetSceneObject();
    auto& button = object.AddComponent<Button>();
    // "GET" over the amount, between the coin it pays and the video it costs.
    RectTransform& label =
        Decoration(build, object, "coinsForAdsText", {0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, Vec2(0.0f), {-240.0f, 0.0f});
    // The label is 240 narrower than the button. Each picture takes 24 of inset and 96 of width at
    // its end, 120 in all, so the text has exactly the 220 between them.
    page.coinsForAdsText = &build.Text(label, "GET\n0", 52, build.palette.text);
    RectTransform& coin =
        Decoration(build, object, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {96.0f, 96.0f});
    // The page keeps the coin's image but not the video's below, which stays as built.
    page.coinsForAdsCurrencyImage = &build.Icon(coin, "coin");
    RectTransform& video =
        Decoration(build, object, "Video", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {96.0f, 96.0f});
    build.Icon(video, "video");
    button.onClick += Delegate<void()>::Bind<&UIStorePage::GetCoinsForAdsButton>(&page);
}

}  // namespace

// Looks the name up before registering, so building a second page on the same engine reuses the
// first template. The page keeps a pointer to what this returns, so the template must last as long
// as the page does.
const ObjectTemplate& RegisterStoreItemTemplate(Engine& engine) {
    if (const ObjectTemplate* known = engine.FindTemplate(kStoreItemTemplate)) return *known;
    return engine.RegisterTemplate({kStoreItemTemplate, &BuildStoreItem});
}

UIStorePage& BuildStorePage(PagesBuilder& build, SceneObject& controller) {
    auto& page = build.MakePage<UIStorePage>(controller, "UIStorePage");
    page.storeItemTemplate = &RegisterStoreItemTemplate(build.GetEngine());

    // The sliding panel covers the screen and catches every press on it.
    RectTransform& panel = build.Stretched(page.GetSceneObject(), "storeAnimatedPanel");
    page.storeAnimatedPanelRect = &panel;
    // The backdrop sits on the panel itself, and every part below is made as the panel's child, so
    // the whole store moves when this one rect does.
    page.storePanelBackground = &build.Backdrop(panel, StoreColors{}.panel);
    SceneObject& root = panel.GetSceneObject();

    BuildCoinsPanel(build, root, page);
    BuildTitle(build, root, page);
    BuildCloseButton(build, root, page);
    // Pushed in index order, so tabs[i] is the object named "tab:i".
    for (int i = 0; i < kStoreTabButtons; ++i) page.tabs.push_back(&BuildTab(build, root, i));
    BuildPreview(build, root, page);
    BuildProducts(build, root, page);
    BuildCoinsForAdsButton(build, root, page);
    return page;
}

}  // namespace Kelvane::Dunmoor
