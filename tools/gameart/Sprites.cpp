/*
 * Holds small figures as rows of ink letters and hands them out by id or by colour. The fixed
 * figures are stored complete and returned by reference, while heroes and potions are assembled in
 * a new PixelRows on every call and returned by value. Those two start from a template in which
 * some letters are placeholders, then swap each placeholder for the requested ink in one pass.
 * Nothing is painted here: a caller such as the demonstration board passes the rows to drawFigure.
 */
#include "tools/gameart/Sprites.h"

#include <array>
#include <stdexcept>

namespace gameart::Sprites
{

namespace
{

// Each monster's main hue is its colour in the monster table.
const std::array<PixelRows, 38> kMonsters{{
    // 0 spider
    {"........", "G......G", ".G.gd.G.", "..gddd..", "GGdrdrGG", "..dddd..", ".G.dd.G.", "G......G"},
    // 1 snake
    {"........", "....ll..", "...llkl.", "...ll.rr", "..ll....", ".lleel..", "lleeell.", "........"},
    // 2 scorpion
    {"........", ".yy.....", "y..y....", "...y..y.", "..YyyYy.", ".yYYYYy.", "..y.y.y.", "........"},
    // 3 bear
    {"........", ".b...b..", ".bbbbb..", ".bbkbkb.", ".bbbssk.", "bbssssb.", ".bb..bb.", "........"},
    // 4 slime
    {"........", "........", "...vv...", "..vvCv..", ".vvkvkv.", ".vvvvvv.", "vvVVVVvv", "........"},
    // 5 kobold
    {"........", "..p..p..", "..ppppp.", "..pkpkp.", "..ppppwp", ".rppppr.", "..p..p..", "........"},
    // 6 goblin
    {"........", ".h....h.", ".hhhhhh.", "..hkhkh.", "..hhhhh.", ".bbbbbbY", "..h..h..", "........"},
    // 7 skeleton
    {"........", "...www..", "...wkwk.", "...www..", "..wwwww.", "...www.G", "...w.w..", "..ww.ww."},
    // 8 orc
    {"........", "..llll..", ".lllkll.", ".lllllw.", ".BBBBBB.", "lBBBBBBl", "..B..B..", "..b..b.."},
    // 9 ghost
    {"........", "..wwww..", ".wwwwww.", ".wwkwkw.", ".wwwwww.", ".wwwkww.", ".wwwwww.", ".w.w.w.."},
    // 10 skulker
    {"........", "..dddd..", ".dkkkkd.", ".dkykyk.", ".dkkkkk.", "dkkkkkGG", ".dk..dk.", "........"},
    // 11 mummy
    {"........", "..GGGG..", "..GWkGk.", "..GGGGG.", ".GWGWGGG", ".GGWGG..", "..GG.GG.", "..GG.GG."},
    // 12 screamer
    {"........", "..oooo..", ".oykoyko", ".oooooo.", ".oorrro.", ".oorrro.", "..oooo..", ".o.o.o.."},
    // 13 bone warrior
    {"......G.", "..www.G.", "..wkwkG.", "..www.G.", ".WwwwwY.", "GGWwww..", "GG.w.w..", "..ww.ww."},
    // 14 golem
    {"........", "..YYYY..", ".YYoYoY.", ".YYYYYY.", "YYbYYbYY", "YY.YY.YY", "..YY.YY.", ".YYY.YYY"},
    // 15 warlock
    {"........", "...rr...", "..rrrr..", "..rkyky.", "..rRRr..", ".rrRRrrM", ".rrRRrr.", "rrrrrrr."},
    // 16 ent
    {".e.ee.e.", "eebbeebe", ".bbbbbb.", ".bbkbkb.", "..bbbb..", ".bBbbBb.", "bb.bb.bb", "........"},
    // 17 demon
    {"........", ".w....w.", ".rrrrrr.", ".rrkrkr.", ".rrrrrr.", "rrRRRRrr", "R.rr.rr.", "..r..r.."},
    // 18 dragon
    {"........", ".....YY.", "....yyky", "Y..yyyyo", "YY.yyY..", ".yyyyyY.", "..yYyy..", "..y..y.."},
    // 19 vampire
    {"........", "..kkkk..", "..CCCC..", "..CrCrC.", "..CwCw..", ".kkRRkk.", "kkkRRkkk", "k.kkkk.k"},
    // 20 serpent
    {"........", ".MMM....", "MkMMM...", "MMM.M..M", ".w..MM.M", ".....MMM", "..MMmMM.", ".MmmmM.."},
    // 21 hopper
    {"........", "..hh.hh.", "..hkhhk.", "..hhhhh.", ".hhhhhw.", "hhEhhh..", "h.E.hh..", "..EE.EE."},
    // 22 pharoah
    {"..yyyy..", ".yuyyuy.", ".yysssy.", "..skssk.", "..ssss..", ".yyyyyy.", "..yuuy..", "..ss.ss."},
    // 23 ember
    {"...o....", "..ooy...", ".oryyo..", ".rykyko.", ".ryyyyo.", ".rroyor.", "..rrrr..", "...rr..."},
    // 24 beholder
    {"r..r..r.", ".r.r.r..", "..rrrr..", ".rrwwrr.", ".rwwkwr.", ".rrwwrr.", ".rrwwwr.", "..rrrr.."},
    // 25 assassin
    {"........", "...vv...", "..vVVV..", "..VsKs..", "..vVVV..", ".vVVVVVG", ".vVVVV..", "..v..V.."},
    // 26 imp
    {"........", "........", ".r...r..", ".rrrrr..", ".rkrkr.r", "rrrrrr.r", "r.rr.rr.", "..r..r.."},
    // 27 bone mage
    {"...mm...", "..mmmm..", "..wkwk..", "..www...", ".mmmmmmy", "mmmmmmmY", ".mmmmmm.", ".mmmmmm."},
    // 28 magma golem
    {"........", "..rrrr..", ".rryryr.", ".rrrrrr.", "rroRroRr", "rr.rR.rr", "..rr.rr.", ".rro.orr"},
    // 29 mind flayer
    {"...pp...", "..pppp..", "..pkpkp.", "..pppp..", "..pRpR..", ".mpRpRm.", ".mm.mm..", "..m..m.."},
    // 30 crystal archer
    {"...p..C.", "..pprR.C", "..pwrR.C", "...rR..C", ".pprrRRC", "..prRR.C", "..pr.R.C", ".pp..RR."},
    // 31 crystal fighter
    {"..wPM..C", ".wPPPMC.", ".PkPkMC.", "..PPMC..", "wPPPMMM.", ".wPPMMM.", ".PM..PM.", "PM....PM"},
    // 32 crystal mage
    {"...C...w", "..CvV..Y", ".CvvvV.Y", "..wvwV.Y", ".CvvvVVY", ".CvvvVVY", "CvvvvVVY", "CvvvVVVY"},
    // 33 crystal thief
    {"........", "...Pp...", "..PppmC.", "..PyKymC", ".Pppmmw.", "Pppppm..", ".pm.pm..", "pm...pm."},
    // 34 crystal paladin
    {"...y....", "..yYYb..", "..yKKb..", "WWWYYb.w", "WyWYYbbw", "WyWYYbbY", ".W.Yb.b.", "..yb.yb."},
    // 35 crystal warrior
    {".C....WW", ".CCttuWb", "..Cwtwub", "..Cttu.b", "CCttttub", "Cttttuu.", ".Ct..tu.", ".Ct..tu."},
    // 36 crystal dragon
    {".w.w....", ".hwhw.hw", "..hhh.hk", "h.hhhhhh", "hh.hhe..", ".hhhhee.", "..he.e..", "..h..e.."},
    // 37 crystal golem
    {"..P..P..", ".PPMPMM.", ".PyMyMV.", "PPMMMMVV", "PMPMMMVV", "PM.MV.VV", "..PM.MV.", ".PMV.MVV"},
}};

} // namespace

// The id is the position in kMonsters, so reordering that table changes what every caller draws.
// The reference points into the constant table and stays valid while the program runs.
const PixelRows& monster(int id)
{
    // The range test has to come before the cast: -1 would turn into a huge index, and operator[]
    // does no check of its own. The upper bound follows the table's size, so the last valid id is
    // 37.
    if (id < 0 || id >= static_cast<int>(kMonsters.size()))
        throw std::runtime_error("no monster " + std::to_string(id));
    return kMonsters[static_cast<size_t>(id)];
}

// Builds a hero in three steps: copy the common body, draw the weapon over it, then replace the
// placeholder letters with this hero's inks.
PixelRows hero(int id)
{
    // Colours per hero: hair or helmet, tunic, trim, weapon kind (s sword, t staff, b bow, a axe).
    struct Look
    {
        // The first three are inks that replace H, T and R in the template. The weapon letter is
        // never drawn; it only selects a case in the switch.
        char hair, tunic, trim, weapon;
    };
    // The position in this list is the hero id, so new entries belong at the end. The list is
    // built on the first call and shared by later ones.
    static const std::array<Look, 20> looks{{
        {'b', 'b', 'B', 's'}, {'G', 'g', 'd', 's'}, {'Y', 'u', 'G', 's'}, {'B', 'c', 'u', 't'},
        {'w', 'w', 'y', 't'}, {'G', 'G', 'u', 's'}, {'o', 'b', 'r', 'a'}, {'v', 'u', 'y', 't'},
        {'e', 'e', 'b', 'b'}, {'y', 'M', 'm', 't'}, {'y', 'W', 'Y', 's'}, {'e', 'E', 'l', 't'},
        {'k', 'd', 'r', 'b'}, {'r', 'R', 'G', 'a'}, {'d', 'r', 'k', 's'}, {'w', 'V', 'c', 't'},
        {'Y', 'Y', 'w', 's'}, {'g', 'N', 'G', 'a'}, {'w', 'C', 'Y', 't'}, {'y', 'u', 'Y', 's'},
    }};
    // at() rejects a bad id, including a negative one, which the cast makes enormous. It throws
    // std::out_of_range, so a handler for the std::runtime_error that monster() throws would not
    // catch it.
    Look look = looks.at(static_cast<size_t>(id));
    // Indexing is rows[row][column]. Columns 6 and 7 are empty in every row, which leaves room for
    // the weapon in front of the body. The lower-case s is already a final ink and passes through
    // unchanged.
    PixelRows rows{"..HHH...", "..Hss...", "..sss...", ".TTTT...",
                   "sTTTTs..", ".TRRT...", ".T..T...", ".B..B..."};
    switch (look.weapon)
    {
    case 's': // sword raised in front
        rows[1][6] = 'W';
        rows[2][6] = 'W';
        rows[3][6] = 'W';
        rows[4][6] = 'Y';
        rows[4][5] = 's';
        break;
    case 't': // staff with a gem
        rows[0][6] = 'c';
        // The shaft runs from below the gem down to the row of the feet, passing right beside the
        // hand in column 5.
        for (int j = 1; j < 8; ++j)
            rows[j][6] = 'b';
        rows[4][5] = 's';
        break;
    case 'b': // bow
        rows[2][6] = 'b';
        rows[3][7] = 'b';
        rows[4][7] = 'b';
        rows[5][7] = 'b';
        rows[6][6] = 'b';
        // The bow's middle is in column 7, one further out than the other weapons, so an extra
        // hand pixel bridges the gap from column 5.
        rows[4][6] = 's';
        break;
    // Any letter other than s, t or b ends up here, so a mistyped weapon in the list draws an axe
    // instead of failing.
    default: // axe
        rows[1][5] = 'G';
        rows[1][6] = 'G';
        rows[2][5] = 'G';
        rows[2][6] = 'b';
        rows[3][6] = 'b';
        // The hand closes the lower end of the handle, which fills column 6 in the two rows above.
        rows[4][6] = 's';
        break;
    }
    // Each letter is tested once, so an ink that looks like a placeholder is not replaced again.
    // Hero 13 has tunic R and trim G: the row .TRRT... becomes .RGGR..., with the new R left
    // alone. The weapon inks drawn earlier must avoid H, T and R, or they would be recoloured
    // here.
    for (auto& row : rows)
        for (char& c : row)
        {
            if (c == 'H')
                c = look.hair;
            else if (c == 'T')
                c = look.tunic;
            else if (c == 'R')
                c = look.trim;
            else if (c == 'B')
                c = 'B';
        }
    // Hoods and helmets: the even heroes wear their hair colour as a helmet over the brow.
    if (id % 2 == 0)
        rows[1][2] = look.hair;
    return rows;
}

// The caller chooses both inks; cork and glass are fixed in the template.
PixelRows potion(char liquid, char shine)
{
    // Grey glass, so a pale liquid still shows against it.
    PixelRows rows{"...bb...", "...GG...", "...GG...", "..GLLG..",
                   ".GLSLLG.", ".GLLLLG.", ".GLLLLG.", "..GGGG.."};
    // Both choices are made from the template's letter in a single expression, so a liquid ink of
    // S would not be mistaken for the shine. With liquid r and shine w, the row .GLSLLG. becomes
    // .GrwrrG. and the highlight stays one pixel.
    for (auto& row : rows)
        for (char& c : row)
            c = c == 'L' ? liquid : c == 'S' ? shine : c;
    return rows;
}

const PixelRows& skull()
{
    // Built on the first call and then shared, so the returned reference does not dangle when the
    // function ends.
    static const PixelRows rows{"........", "..WWWW..", ".WWWWWW.", ".WkkWkkW",
                                ".WkkWkkW", ".WWWkWWW", "..WWWWW.", "..W.W.W."};
    return rows;
}

const PixelRows& lich()
{
    static const PixelRows rows{"..Y.Y.Y.", "..YYYYY.", "..WWWW..", "..WhWh..",
                                ".VWWWWV.", "VVmVVmVV", "hVVVVVVh", ".VVVVVV."};
    return rows;
}

} // namespace gameart::Sprites
