#pragma once

#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "tools/fakeprinter/escpos_decoder.h"

#include <gtest/gtest.h>

#include <memory>

// A printer object connected over loopback TCP to a fake printer of model Z3, with its log on.
class TcpFixture : public ::testing::Test {
protected:
    explicit TcpFixture(const std::string& model = "Z3") : printer(model) {}

    void SetUp() override {
        port = printer.listenTcp();
        ASSERT_EQ(impressora->AbreConexaoImpressora(3, printer.model(), "127.0.0.1", port), 0);
        bytes.reset();
    }

    // Everything the printer received since the last call.
    std::string sent() { return bytes.take(); }
    std::string sentHex() { return printertest::toHex(sent()); }

    printertest::PrinterLogFolder log;
    fakeprinter::FakePrinter printer;
    std::unique_ptr<orn::Impressora> impressora = std::make_unique<orn::Impressora>();
    int port = 0;
    printertest::SentBytes bytes{printer, log};
};
