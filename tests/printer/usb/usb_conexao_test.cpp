/*
 * Tests opening the printer library over USB against fake printers published into a temporary
 * sysfs-shaped tree, which SetUp points the library at through two environment variables and
 * TearDown unsets. Cases cover finding a printer by its vendor and product ids, open failures with
 * their codes, full read budgets against a silent printer, and the adapter that opens USB from
 * connection text. Assertions on the log read the PrinterLogFolder member.
 */
#include "printer/core/adaptador_sdk.h"
#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "support/temp_folder.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdlib>

namespace {

// The model table's USB ids of Z3 (0) and of the pair shared by RV-5520 (3) and W17 (5).
constexpr int kVendor = 0x3A21;
constexpr int kZ3 = 0x0100;
constexpr int kSharedPair = 0x0103;

// Fake USB printers published in a private sysfs-shaped folder the library is pointed at.
class UsbConexaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ORN_USB_SYSFS_ROOT", (root.path() / "sys").c_str(), 1);
        ::setenv("ORN_USB_DEV_DIR", (root.path() / "dev" / "usb").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ORN_USB_SYSFS_ROOT");
        ::unsetenv("ORN_USB_DEV_DIR");
    }

    // Declared before impressora, so its settings file and variable exist before the library
    // object is built.
    printertest::PrinterLogFolder log;
    testsupport::TempFolder root;
    orn::Impressora impressora;
};

} // namespace

TEST_F(UsbConexaoTest, MatchingPrinterOpensWithoutModelCheckAndPrints) {
    fakeprinter::FakePrinter other("ZQ");
    // Published first with foreign ids, so the search has to pass it by; it must receive nothing.
    other.publishUsb(root.path(), 0x1234, 0x5678, 0);
    fakeprinter::FakePrinter printer("Z3");
    printertest::SentBytes sent(printer, log);
    printer.publishUsb(root.path(), kVendor, kZ3, 1);
    // The model is given in lower case, and the address and port are ignored for type 1.
    ASSERT_EQ(impressora.AbreConexaoImpressora(1, "z3", "ignored", 77), 0);
    EXPECT_EQ(impressora.ImpressaoTexto("USB\n", 0, 8, 0), 4);
    EXPECT_EQ(printertest::toHex(sent.take()), "1B40"
                                               "1B4501"
                                               "1B7410"
                                               "5553420A");
    EXPECT_EQ(other.received(), "");
    EXPECT_EQ(impressora.StatusImpressora(3), 5);
    EXPECT_EQ(impressora.FechaConexaoImpressora(), 0);
    // Closing again gives -4, the code a print also gets once an open has failed.
    EXPECT_EQ(impressora.FechaConexaoImpressora(), -4);
}

TEST_F(UsbConexaoTest, SharedIdsOpenEitherModel) {
    fakeprinter::FakePrinter printer("W17");
    printer.publishUsb(root.path(), kVendor, kSharedPair);
    // Ids shared by two models let either name open the same device.
    EXPECT_EQ(impressora.AbreConexaoImpressora(1, "RV-5520", "", 0), 0);
    EXPECT_EQ(impressora.FechaConexaoImpressora(), 0);
    EXPECT_EQ(impressora.AbreConexaoImpressora(1, "W17", "", 0), 0);
}

TEST_F(UsbConexaoTest, NoMatchingPrinterGivesMinus21) {
    fakeprinter::FakePrinter printer("Z3");
    printer.publishUsb(root.path(), kVendor, kZ3);
    EXPECT_EQ(impressora.AbreConexaoImpressora(1, "ZQ", "", 0), -21);
    EXPECT_TRUE(impressora.conexaoFechada());
    EXPECT_EQ(impressora.ImpressaoTexto("x", 0, 0, 0), -4);
}

TEST_F(UsbConexaoTest, DeviceThatWillNotOpenGivesMinus22AndItsError) {
    fakeprinter::FakePrinter printer("Z3");
    printer.publishUsb(root.path(), kVendor, kZ3);
    // Taking away the device node leaves the sysfs entry to be found but gives nothing to open.
    std::filesystem::remove(root.path() / "dev" / "usb" / "lp0");
    EXPECT_EQ(impressora.AbreConexaoImpressora(1, "Z3", "", 0), -22);
    EXPECT_EQ(log.messages("INFO").back(), "ERRO DE ABERTURA DE PORTA:2");
}

TEST_F(UsbConexaoTest, SilentPrinterGivesMinus81WithinItsBudget) {
    fakeprinter::FakePrinter printer("Z3");
    printer.setMode(fakeprinter::Mode::Silent);
    printer.publishUsb(root.path(), kVendor, kZ3);
    ASSERT_EQ(impressora.AbreConexaoImpressora(1, "Z3", "", 0), 0);
    struct Case {
        std::function<int()> call;
        int budgetMs;
    };
    unsigned char answer[4];
    int size = 4;
    const std::vector<Case> cases{
        {[&] { return impressora.StatusImpressora(1); }, 1500},
        {[&] { return impressora.DirectIO(reinterpret_cast<const unsigned char*>("?"), 1, answer, &size); },
         500},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(c.call(), -81);
        // The call must wait out its whole budget, allowed to end up to 50 ms under it and under
        // 400 ms over it.
        EXPECT_GE(clock.elapsed(), c.budgetMs - 50);
        EXPECT_LT(clock.elapsed(), c.budgetMs + 400);
    }
    // The next read works again once the printer answers.
    printer.setMode(fakeprinter::Mode::Answer);
    EXPECT_EQ(impressora.StatusImpressora(2), 4);
}

TEST_F(UsbConexaoTest, EnglishFamilyOpensUsbByItsConnectionText) {
    fakeprinter::FakePrinter printer("Z3");
    printertest::SentBytes sent(printer, log);
    printer.publishUsb(root.path(), kVendor, kZ3);
    // PrinterCreator sets the model the adapter passes on, seen as Z3 in the logged parameters.
    orn::AdaptadorSDK sdk(&impressora);
    sdk.PrinterCreator("Z3");
    EXPECT_EQ(sdk.PrtPortOpen("UsB,lp0,5"), -2);
    // Connection text is matched in any case and upper-cased: "UsB" opens as 1,Z3,USB,0 and
    // "USB,lp0,5" as 1,Z3,LP0,5, its second and third fields becoming address and port.
    ASSERT_EQ(sdk.PortOpen("UsB"), 0);
    EXPECT_EQ(sdk.PortClose(), 0);
    ASSERT_EQ(sdk.PortOpen("USB,lp0,5"), 0);
    EXPECT_EQ(sdk.PrintTextS("ok"), 2);
    EXPECT_EQ(sent.take(), "ok");
    const auto messages = log.messages("FUNCAO");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "AbreConexaoImpressora. PARAMETROS:1,Z3,USB,0"),
              messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "AbreConexaoImpressora. PARAMETROS:1,Z3,LP0,5"),
              messages.end());
}
