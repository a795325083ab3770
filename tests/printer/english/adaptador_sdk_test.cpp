/*
 * Runs the English-named SDK adapter, which drives the printer object, against a fake Z3 reached
 * through a pseudo-terminal. The bytes and log lines are checked the same way as for the
 * Portuguese calls. The adapter, however, writes its own log line shape and has some return values
 * of its own. The port tests build the adapter without SetUp, so they can see failures both before
 * and after PrinterCreator.
 */
#include "printer/core/adaptador_sdk.h"
#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "support/decode_known.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

namespace {

// The English family on a Z3 fake printer behind a pseudo-terminal.
class AdaptadorSdkTest : public ::testing::Test {
protected:
    // PrinterCreator must come before PortOpen, because the open uses the model chosen there. The
    // reset afterwards drops the bytes sent while opening.
    void SetUp() override {
        ptyPath = printer.openPty();
        ASSERT_EQ(sdk.PrinterCreator("Z3"), 0);
        ASSERT_EQ(sdk.PortOpen(("COM," + ptyPath + ",115200").c_str()), 0);
        bytes.reset();
    }

    std::string sent() { return bytes.take(); }
    std::string sentHex() { return printertest::toHex(sent()); }

    // Declaration order matters: impressora comes before the adapter that holds its address, and
    // bytes needs printer and log to exist first.
    printertest::PrinterLogFolder log;
    fakeprinter::FakePrinter printer{"Z3"};
    orn::Impressora impressora;
    orn::AdaptadorSDK sdk{&impressora};
    std::string ptyPath;
    printertest::SentBytes bytes{printer, log};
};

} // namespace

TEST_F(AdaptadorSdkTest, PrintTextMapsTheAttributeAndPrintsLatin1) {
    // Returns 4, the Latin-1 length of "Olá\n". Attribute 2 becomes the bold command, and the log
    // line lists the numbers but not the text.
    EXPECT_EQ(sdk.PrintText("Ol\xC3\xA1\n", 1, 2, 0), 4);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B6101"
                         "1B4501"
                         "1B7410"
                         "4F6CE10A");
    EXPECT_EQ(log.messages("FUNCAO").front(), "PrintText - Parametros:1,2,0");
    // Attribute 4 sends 1B2180. Attribute 3 is refused with -145, but a bad position 3 is reported
    // first, as -41.
    EXPECT_EQ(sdk.PrintText("x", 0, 4, 0), 1);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B2180"
                         "1B7410"
                         "78");
    EXPECT_EQ(sdk.PrintText("x", 0, 3, 0), -145);
    EXPECT_EQ(sdk.PrintText("x", 3, 3, 0), -41);
    // PrintTextS writes the text raw, with no reset or code table, so only "abc" arrives. Empty
    // text gives -44.
    EXPECT_EQ(sdk.PrintTextS("abc"), 3);
    EXPECT_EQ(sdk.PrintTextS(""), -44);
    EXPECT_EQ(sent(), "abc");
    const escpos::Document doc =
        testsupport::decodeKnown(printertest::hexBytes("1B40 1B6101 1B4501 1B7410 4F6CE10A"));
    ASSERT_EQ(doc.lines.size(), 1u);
    EXPECT_EQ(doc.lines[0].text, "Ol\xC3\xA1");
    EXPECT_TRUE(doc.lines[0].bold);
    EXPECT_EQ(doc.lines[0].align, 1);
}

TEST_F(AdaptadorSdkTest, SmallCommandsSendTheirBytes) {
    struct Case {
        std::function<int()> call;
        int expected;
        const char* hex;
    };
    // SetAlign returns 1 on success where the other calls return 0, and DefineNVImage succeeds
    // without sending anything. OpenDrawer sends 0 as 0x30 and each 50 as 0x32. The barcode row
    // sends type 73 as 0x49, height 80 as 0x50 and length 5. Type 74 gives -64, and a last
    // argument of 4 gives -63.
    const std::vector<Case> cases{
        {[&] { return sdk.SetAlign(0); }, 1, "1B6100"},
        {[&] { return sdk.SetAlign(3); }, -41, ""},
        {[&] { return sdk.SetTextBold(1); }, 0, "1B4501"},
        {[&] { return sdk.SetTextBold(2); }, -42, ""},
        {[&] { return sdk.SetTextFont(1); }, 0, "1B2101"},
        {[&] { return sdk.SelectStandardMode(); }, 0, "1B53"},
        {[&] { return sdk.PrtCancelPrintDataInPageMode(); }, 0, "18"},
        {[&] { return sdk.DefineNVImage(); }, 0, ""},
        {[&] { return sdk.PrintNVImage('0', '1'); }, 0,
         "1D284C06003045"
         "30310101"},
        {[&] { return sdk.CutPaper(0, 1); }, 0, "0A1D5600"},
        {[&] { return sdk.FeedLine(2); }, 0, "0A0A"},
        {[&] { return sdk.OpenDrawer(0, 50, 50); }, 0,
         "1B70"
         "303232"},
        {[&] { return sdk.PrintBarCode(73, "{BABC", 2, 80, 0, 0); }, 0,
         "1D6850"
         "1D7702"
         "1D4804"
         "1D6B4905"
         "7B42414243"},
        {[&] { return sdk.PrintBarCode(74, "{BABC", 2, 80, 0, 0); }, -64, ""},
        {[&] { return sdk.PrintBarCode(73, "{BABC", 2, 80, 0, 4); }, -63, ""},
        {[&] { return sdk.SetTextLineSpace(0); }, -43, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.hex;
        EXPECT_EQ(sentHex(), c.hex);
    }
    // The first FUNCAO line belongs to SetTextBold and has no space before the dash, unlike the
    // line PrintText writes.
    EXPECT_EQ(log.messages("FUNCAO").front(), "SetTextBold- Parametros:1");
}

TEST_F(AdaptadorSdkTest, PrintSymbolAlignsAndKeepsTheCallersUtf8) {
    // The alignment 1B6100 goes out first. The QR data keeps the caller's UTF-8 bytes rather than
    // Latin-1, and level '1' decodes as 'M'.
    EXPECT_EQ(sdk.PrintSymbol(0, "a\xC3\xA7\xC3\xA3o", '1', 4, 0, 0), 0);
    const std::string bytes = sent();
    EXPECT_EQ(printertest::toHex(bytes.substr(0, 3)), "1B6100");
    const escpos::Document doc = testsupport::decodeKnown(bytes);
    ASSERT_EQ(doc.qrCodes.size(), 1u);
    EXPECT_EQ(doc.qrCodes[0].data, "a\xC3\xA7\xC3\xA3o");
    EXPECT_EQ(doc.qrCodes[0].level, 'M');
    // Level '4', empty data and size 7 fail with -52, -53 and -51, before anything is sent.
    EXPECT_EQ(sdk.PrintSymbol(0, "x", '4', 4, 0, 0), -52);
    EXPECT_EQ(sdk.PrintSymbol(0, "", '0', 4, 0, 0), -53);
    EXPECT_EQ(sdk.PrintSymbol(0, "x", '0', 7, 0, 0), -51);
    EXPECT_EQ(sent(), "");
}

TEST_F(AdaptadorSdkTest, StatesAreMappedFromTheStatusQueries) {
    struct Case {
        std::string q1, q2, q3;
        int expectedResult;
        int expectedState;
    };
    // Each row gives the replies to status queries 1, 2 and 4 and the state they map to. In the
    // last row query 1 yields -126, and the state keeps its preset 99, so the output is left
    // untouched on failure.
    const std::vector<Case> cases{{"\x16", "\x12", "\x12", 0, 0}, {"\x16", "\x16", "\x12", 0, 2},
                                  {"\x16", "\x12", "\x1E", 0, 4}, {"\x16", "\x12", "\x72", 0, 1},
                                  {"\x16", "\x16", "\x72", 0, 5}, {"\x12", "\x16", "\x12", -126, 99}};
    for (const auto& c : cases) {
        printer.setStatus(1, c.q1);
        printer.setStatus(2, c.q2);
        printer.setStatus(4, c.q3);
        int state = 99;
        EXPECT_EQ(sdk.GetPrinterState(&state), c.expectedResult);
        EXPECT_EQ(state, c.expectedState);
    }
    // For the same reply to query 1, GetDrawerState reports 1 and GetCashDrawerState reports 0. A
    // null output gives -9999.
    printer.setStatus(1, "\x12");
    int drawer = 99;
    EXPECT_EQ(sdk.GetDrawerState(&drawer), 0);
    EXPECT_EQ(drawer, 1);
    EXPECT_EQ(sdk.GetCashDrawerState(&drawer), 0);
    EXPECT_EQ(drawer, 0);
    EXPECT_EQ(sdk.GetDrawerState(nullptr), -9999);
}

TEST_F(AdaptadorSdkTest, DestroyOnlyReportsAndCloseEndsTheLink) {
    // While the port is open, PrinterDestroy only reports success; printing still works afterwards
    // and returns 10 for the ten characters.
    EXPECT_EQ(sdk.PrinterDestroy(), 0);
    EXPECT_EQ(sdk.PrintText("still open", 0, 0, 0), 10);
    EXPECT_EQ(sdk.PortClose(), 0);
    // Once PortClose has run, destroy and both close forms return -4.
    EXPECT_EQ(sdk.PrinterDestroy(), -4);
    EXPECT_EQ(sdk.PortClose(), -4);
    EXPECT_EQ(sdk.PrtPortClose(), -4);
    log.clear();
    // The Prt form returns -4 without writing any log entry, while PrintText still logs its
    // parameter line before failing.
    EXPECT_EQ(sdk.PrtPrintText("x", 0, 0, 0), -4);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(sdk.PrintText("x", 0, 0, 0), -4);
    EXPECT_EQ(log.messages("FUNCAO"), std::vector<std::string>{"PrintText - Parametros:0,0,0"});
    EXPECT_EQ(sdk.PrintSymbol(0, "x", '0', 4, 0, 0), -4);
    // Argument checks come before the connection check: alignment 3 gives -41 even with no link.
    EXPECT_EQ(sdk.PrintSymbol(0, "x", '0', 4, 0, 3), -41);
}

TEST(AdaptadorSdkPortTest, ConnectionTextsChooseTheLink) {
    printertest::PrinterLogFolder log;
    orn::Impressora impressora;
    orn::AdaptadorSDK sdk(&impressora);
    // No creator call yet: the empty model name is not in the table.
    EXPECT_EQ(sdk.PortOpen("NET,127.0.0.1,9100"), -3);
    sdk.PrinterCreator("Z3");
    struct Case {
        const char* text;
        bool prt;
        int expected;
    };
    // Texts that are not a complete NET or COM form, and null, give -2. COM1,14400 gives -11,
    // COM7_9600 and a missing device give -12, and TCP port 65536 gives -31.
    for (const Case& c :
         {Case{"LPT1", false, -2}, Case{"NET,127.0.0.1", false, -2}, Case{"XYZ,1,2", false, -2},
          Case{"USB,a,1", true, -2}, Case{nullptr, false, -2}, Case{"COM1,14400", false, -11},
          Case{"COM7_9600", false, -12}, Case{"COM,/dev/no-such-port,9600", false, -12},
          Case{"NET,127.0.0.1,65536", true, -31}})
        EXPECT_EQ(c.prt ? sdk.PrtPortOpen(c.text) : sdk.PortOpen(c.text), c.expected)
            << (c.text ? c.text : "null");
}

TEST(AdaptadorSdkPortTest, NetFormOpensTcp) {
    printertest::PrinterLogFolder log;
    fakeprinter::FakePrinter printer("Z3");
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    orn::AdaptadorSDK sdk(&impressora);
    // A lower-case model and link type are accepted. The open logs the model as "Z3" and the link
    // type as 3, the same TCP form the Portuguese call uses.
    sdk.PrinterCreator("z3");
    EXPECT_EQ(sdk.PrtPortOpen(("net,127.0.0.1," + std::to_string(port)).c_str()), 0);
    EXPECT_EQ(sdk.PrinterDestroy(), 0);
    EXPECT_EQ(log.messages("FUNCAO").front(),
              "AbreConexaoImpressora. PARAMETROS:3,Z3,127.0.0.1," + std::to_string(port));
}
