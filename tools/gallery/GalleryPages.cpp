#include "tools/gallery/GalleryPages.h"

#include <string>

#include "app/screens/menu/Palette.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipContainer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/PickerWheel.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Ui.h"

namespace mg::gallery {

using namespace mg::ui;

namespace {

constexpr Color kRed = Color::rgb(0.85f, 0.2f, 0.2f);

Text& label(Ui& ui, Group& g, const std::string& s, float x, float y, float size = 12, bool bold = false,
            Color color = Color::black(), TextAlign align = TextAlign::Left, float wrap = 0) {
  auto& t = g.add<Text>(ui.fonts, s, TextStyle{{"default", size, bold}, color, align, wrap});
  t.anchorX = 0;
  t.anchorY = 0;
  t.x = x;
  t.y = y;
  return t;
}

Image& image(Ui& ui, Group& g, const std::string& name, float x, float y, float scale = 1) {
  Size s = ui.images.sizeOr(name, Size{36, 36});
  auto& img = g.add<Image>(name, s.width * scale, s.height * scale);
  img.anchorX = img.anchorY = 0;
  img.x = x;
  img.y = y;
  return img;
}

void background(Ui& ui, Group& page) {
  auto& bg = page.add<Image>("menu.png", ui.stage.contentWidth(), ui.stage.contentHeight());
  bg.anchorX = bg.anchorY = 0;
}

// The app's tab bar images, the selected tab drawn in three pieces.
TabBarOptions tabBarLook(float top) {
  TabBarOptions o;
  o.top = top;
  o.backgroundImage = "tabbarback.png";
  o.selectedLeftImage = "tabbarsell.png";
  o.selectedMiddleImage = "tabbarselm.png";
  o.selectedRightImage = "tabbarselr.png";
  return o;
}

TabBar& couponTabs(Ui& ui, Group& page, float top) {
  TabBarOptions o = tabBarLook(top);
  o.tabs = {{"Comentarios", "27", "jtab.png", "", false},
            {"Tus Quinielas", "Tus Quinielas", "jlst.png", "", true},
            {"Añadir", "Añadir", "jadd.png", "", false}};
  return page.add<TabBar>(ui, o);
}

TabBar& infoTabs(Ui& ui, Group& page, float top, std::vector<std::string> labels, int selected) {
  TabBarOptions o = tabBarLook(top);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    o.tabs.push_back({labels[i], labels[i], "tabbaricondef.png", "tabbariconover.png",
                      static_cast<int>(i) == selected});
  }
  return page.add<TabBar>(ui, o);
}

void slidePanel(Ui& ui, Group& page) {
  const float w = ui.stage.contentWidth(), h = ui.stage.contentHeight();
  auto& clip = page.add<ClipContainer>(150, 80);
  clip.x = w / 2;
  clip.y = h - 40;
  clip.add<Image>("slide.png", 150, 80);
  auto& t = clip.add<Text>(ui.fonts, "Volver a Inicio", TextStyle{{"default", 17, true}, Color::white()});
  t.y = 7;
}

}  // namespace

void buildWidgetsPage(Ui& ui, Group& page) {
  const float w = ui.stage.contentWidth();
  background(ui, page);
  couponTabs(ui, page, 0);
  infoTabs(ui, page, 40, {"Clasific.", "Análisis", "Histórico", "J.Anterior"}, 2);

  // Primitives: color, gradient, rounded corners, outline, alpha, image fill.
  label(ui, page, "Rectángulos", 8, 86, 11, true, app::kDarkBlue);
  auto& plain = page.add<Rect>(40, 30, kRed);
  plain.anchorX = plain.anchorY = 0;
  plain.x = 8, plain.y = 102;
  auto& grad = page.add<Rect>(40, 30);
  grad.anchorX = grad.anchorY = 0;
  grad.x = 54, grad.y = 102;
  grad.gradient = Gradient{Color::rgb(0.3f, 0.8f, 0.4f), Color::rgb(0.05f, 0.35f, 0.15f)};
  grad.cornerRadius = 8;
  auto& outline = page.add<Rect>(40, 30, Color::white());
  outline.anchorX = outline.anchorY = 0;
  outline.x = 100, outline.y = 102;
  outline.cornerRadius = 15;
  outline.strokeWidth = 2.5f;
  outline.strokeColor = Color::rgb(0.2f, 0.4f, 0.8f);
  auto& under = page.add<Rect>(34, 24, Color::rgb(0.1f, 0.3f, 0.9f));
  under.anchorX = under.anchorY = 0;
  under.x = 146, under.y = 102;
  auto& over = page.add<Rect>(34, 24, Color::rgb(1, 0.6f, 0));
  over.anchorX = over.anchorY = 0;
  over.x = 158, over.y = 110;
  over.alpha = 0.5f;
  auto& filled = page.add<Rect>(60, 30);
  filled.anchorX = filled.anchorY = 0;
  filled.x = 198, filled.y = 102;
  filled.imageFill = "splash.png";
  filled.cornerRadius = 10;
  // A clip container cuts an image in half.
  auto& clip = page.add<ClipContainer>(30, 30);
  clip.anchorX = clip.anchorY = 0;
  clip.x = 270, clip.y = 102;
  auto& ball = clip.add<Image>("gol.png", 44, 44);
  ball.x = 30, ball.y = 15;

  // Texts: alignment, wrapping, bold, color.
  label(ui, page, "Textos", 8, 140, 11, true, app::kDarkBlue);
  for (int i = 0; i < 3; ++i) {
    auto& box = page.add<Rect>(96, 20, Color::rgb(1, 1, 1, 0.8f));
    box.anchorX = box.anchorY = 0;
    box.x = 8 + i * 104.0f, box.y = 156;
    box.strokeWidth = 1;
    box.strokeColor = Color::rgb(0.7f, 0.75f, 0.8f);
    const char* words[] = {"Izquierda", "Centro", "Derecha"};
    TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    auto& t = page.add<Text>(ui.fonts, words[i], TextStyle{{"default", 12, false}, Color::black(), aligns[i], 92});
    t.anchorX = t.anchorY = 0;
    t.x = box.x + 2, t.y = 159;
  }
  label(ui, page,
        "Un texto largo se parte en varias líneas para caber en su anchura: ñandú, pingüino, "
        "acción y € también se ven.",
        8, 182, 12, false, Color::rgb(0.2f, 0.2f, 0.25f), TextAlign::Left, 200);
  label(ui, page, "BOTE: 2,5 M€", 214, 182, 14, true, kRed);
  label(ui, page, "Jornada 27", 214, 202, 13, false, Color::rgb(0.1f, 0.5f, 0.2f));

  // Buttons: label buttons (one held down) and image buttons.
  label(ui, page, "Botones", 8, 240, 11, true, app::kDarkBlue);
  ButtonOptions b;
  b.label = "Seleccionar jornada";
  b.font = {"default", 14, true};
  b.labelColor = Color::white();
  b.labelOverColor = kRed;
  b.fill = Color::rgb(0.12f, 0.31f, 0.56f);
  b.overFill = app::kDarkBlue;
  b.cornerRadius = 8;
  b.width = 176, b.height = 32;
  auto& button = page.add<Button>(ui, b);
  button.x = 96, button.y = 272;
  float bx = 206;
  for (const char* img : {"g1.png", "ch1.png", "rnd.png"}) {
    ButtonOptions ib;
    ib.defaultImage = img;
    auto& btn = page.add<Button>(ui, ib);
    btn.x = bx, btn.y = 272;
    bx += 40;
  }

  // Table view with category rows; only the rows near the view exist.
  label(ui, page, "Tabla", 8, 296, 11, true, app::kDarkBlue);
  TableViewOptions tv;
  tv.left = 8, tv.top = 312, tv.width = 150, tv.height = 120;
  tv.bounce = false;
  tv.backgroundColor = Color::rgb(1, 1, 1, 0.6f);
  tv.onRowRender = [&ui](TableRow& row) {
    std::string s = row.isCategory ? "Primera" : std::to_string(row.index) + ". Equipo " + std::to_string(row.index);
    auto& t = row.view->add<Text>(ui.fonts, s, TextStyle{{"default", 12, row.isCategory},
                                                         row.isCategory ? Color::white() : Color::black()});
    t.anchorX = 0;
    t.x = 6;
    t.y = row.height / 2;
  };
  auto& table = page.add<TableView>(ui, tv);
  for (int i = 0; i < 1000; ++i) {
    TableRowLayout layout;
    layout.height = i % 6 == 0 ? 24 : 30;
    layout.isCategory = i % 6 == 0;
    table.insertRow(layout);
  }

  // Picker wheel and text field.
  PickerWheelOptions pw;
  pw.left = 166, pw.top = 312, pw.width = 146, pw.rowHeight = 24, pw.visibleRows = 5;
  for (int j = 1; j <= 90; ++j) pw.labels.push_back(std::to_string(j) + (j >= 25 && j <= 27 ? " - 12/03" : ""));
  pw.startIndex = 26;
  page.add<PickerWheel>(ui, pw);

  label(ui, page, "Campo de texto", 8, 440, 11, true, app::kDarkBlue);
  TextFieldOptions tf;
  tf.width = 200, tf.height = 30;
  tf.text = "Mi quiniela";
  auto& field = page.add<TextField>(ui, tf);
  field.x = 108, field.y = 470;
  TextFieldOptions empty;
  empty.width = 96, empty.height = 30;
  empty.placeholder = "Nombre";
  auto& field2 = page.add<TextField>(ui, empty);
  field2.x = 264, field2.y = 470;
  (void)w;
  slidePanel(ui, page);
}

void buildCouponPage(Ui& ui, Group& page) {
  const float w = ui.stage.contentWidth();
  background(ui, page);
  couponTabs(ui, page, 0);
  // Header band and message band as the coupon editor lays them out.
  Color bandColor = app::kDarkBlue;
  bandColor.a = 0.9f;
  auto& band = page.add<Rect>(w, 40, bandColor);
  band.anchorX = band.anchorY = 0;
  band.y = 40;
  label(ui, page, "Jugada\n[Reducida al 12 4t/0d]", 6, 44, 12, true, Color::white());
  label(ui, page, "12,00 €", 150, 52, 14, true, Color::rgb(1, 0.85f, 0.3f));
  image(ui, page, "ch1.png", 236, 42);
  image(ui, page, "g1.png", 278, 42);
  auto& msg = page.add<Rect>(w, 30, Color::rgb(0.1f, 0.28f, 0.5f, 0.85f));
  msg.anchorX = msg.anchorY = 0;
  msg.y = 80;
  label(ui, page, "7 aciertos de 10 partidos ", 314, 88, 12, false, Color::white(), TextAlign::Right)
      .anchorX = 1;
  image(ui, page, "rnd.png", 6, 79, 0.9f);

  // Rows: label, match text and cells; results show over some cells.
  const char* teams[] = {"Betis / Sevilla", "Madrid / Barcelona", "Celta / Osasuna", "Girona / Cádiz",
                         "Getafe / Alavés", "Mallorca / Granada", "Almería / Villarreal"};
  struct Cell { const char* img; const char* result; };
  const Cell rows[7][3] = {
      {{"1m.png", "1maf.png"}, {"x.png", nullptr}, {"2.png", nullptr}},
      {{"1.png", nullptr}, {"xm.png", nullptr}, {"2.png", "2ff.png"}},
      {{"1m.png", nullptr}, {"xm.png", "xmal.png"}, {"2.png", nullptr}},
      {{"1.png", "1fl.png"}, {"x.png", nullptr}, {"2m.png", nullptr}},
      {{"1.png", nullptr}, {"x.png", "xmnl.png"}, {"2.png", nullptr}},
      {{"1.png", nullptr}, {"x.png", nullptr}, {"2.png", "2nl.png"}},
      {{"1m.png", nullptr}, {"xm.png", nullptr}, {"2m.png", nullptr}},
  };
  float y = 116;
  for (int r = 0; r < 7; ++r) {
    image(ui, page, "p" + std::to_string(r + 1) + ".png", 2, y);
    label(ui, page, std::to_string(r + 1) + " / 15", 26, y - 2, 8, false, Color::black());
    label(ui, page, std::string(teams[r]) + "\n45% 30% 25% ", 26, y + 8, 11, true, Color::rgb(0.05f, 0.12f, 0.4f));
    bool reduced = r >= 4;
    float scale = reduced ? 0.8f : 1.0f;
    float x = reduced ? 190 : 200;
    for (int c = 0; c < 3; ++c) {
      auto& cell = image(ui, page, rows[r][c].img, x, y + 2, scale);
      if (rows[r][c].result) image(ui, page, rows[r][c].result, cell.x, cell.y, scale);
      x += reduced ? 31 : 39;
    }
    if (reduced) image(ui, page, r == 5 ? "r1.png" : "r2.png", x + 2, y + 4);
    y += r == 3 ? 48 : 44;
  }
  // Match 15: two lines of four smaller cells.
  image(ui, page, "p15.png", 2, y);
  label(ui, page, "Atlético / Athletic\n2 1 ", 26, y + 10, 11, true, Color::rgb(0.05f, 0.12f, 0.4f));
  const char* home[] = {"0.png", "1.png", "2m.png", "m.png"};
  const char* away[] = {"0m.png", "1.png", "2.png", "mm.png"};
  for (int c = 0; c < 4; ++c) {
    auto& a = image(ui, page, home[c], 180 + c * 27.0f, y + 2, 0.7f);
    if (c == 2) image(ui, page, "2maf.png", a.x, a.y, 0.7f);
    auto& b = image(ui, page, away[c], 180 + c * 27.0f, y + 30, 0.7f);
    if (c == 1) image(ui, page, "1fl.png", b.x, b.y, 0.7f);
  }
  slidePanel(ui, page);
}

void buildModalPage(Ui& ui, Group& page) {
  background(ui, page);
  auto& logo = image(ui, page, "logo.png", 35, 30);
  (void)logo;
  label(ui, page, "Seleccione una opción", 160, 110, 18, true, app::kDarkBlue, TextAlign::Center)
      .anchorX = 0.5f;
  ui.alerts.show("Error", "No se pudieron descargar datos de jornada\nVerifique su conexión de datos", {"Ok"});
}

}  // namespace mg::gallery
