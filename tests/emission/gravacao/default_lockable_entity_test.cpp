/*
 * Checks lock availability on TDefaultLockableEntity against a test clock, then a
 * NotaFiscalPendente created by name through the factory. Availability depends on the lock flag
 * and on how many whole minutes lie between the lock time and the clock's now. The
 * NotaFiscalPendente check covers the object's zeroed start and a Clone that carries every value
 * set.
 */
#include <gtest/gtest.h>

#include "emission/gravacao/nota_fiscal_pendente.h"
#include "emission/gravacao/registro_gravacao.h"
#include "support/relogio_de_teste.h"

namespace zel {
namespace {

const TDateTime kAgora = TDateTime::Encode(2026, 3, 10, 14, 0, 0);

// A locked entity stays busy while its lock time is less than five whole minutes from now, in
// either direction. At 4min59s it is still busy; at exactly 5min it is free. An unlocked entity or
// a zero lock time is always free.
TEST(DefaultLockableEntity, AvailabilityGoesByTheWholeMinutesOfTheReservation) {
    teste::RelogioDeTeste relogio(kAgora);
    struct Caso {
        const char* nome;
        bool bloqueado;
        TDateTime reserva;
        bool disponivel;
    };
    const Caso casos[] = {
        {"nunca reservada, hora zero", false, TDateTime(), true},
        {"livre, reservada agora", false, kAgora, true},
        {"reservada agora", true, kAgora, false},
        {"reservada ha 4min59s", true, TDateTime::Encode(2026, 3, 10, 13, 55, 1), false},
        {"reservada ha 5min", true, TDateTime::Encode(2026, 3, 10, 13, 55, 0), true},
        {"reservada para daqui a 5min", true, TDateTime::Encode(2026, 3, 10, 14, 5, 0), true},
        {"reservada para daqui a 4min59s", true, TDateTime::Encode(2026, 3, 10, 14, 4, 59), false},
        {"reservada com hora zero", true, TDateTime(), true},
    };
    for (const auto& c : casos) {
        TDefaultLockableEntity e;
        e.SetBloqueado(c.bloqueado);
        e.SetDataHoraBloqueio(c.reserva);
        EXPECT_EQ(e.Disponivel(), c.disponivel) << c.nome;
    }
}

// Bloquear raises the flag but leaves the time at zero.
TEST(DefaultLockableEntity, BloquearDoesNotStampAndDesbloquearClears) {
    teste::RelogioDeTeste relogio(kAgora);
    TDefaultLockableEntity e;
    e.Bloquear();
    EXPECT_TRUE(e.GetBloqueado());
    EXPECT_TRUE(e.GetDataHoraBloqueio().IsZero());
    e.SetDataHoraBloqueio(kAgora);
    EXPECT_FALSE(e.Disponivel());
    // The clock advances by a fraction of a day: 5/1440 is five minutes, which makes the lock
    // lapse.
    relogio->Avancar(5.0 / 1440);
    EXPECT_TRUE(e.Disponivel());  // lapsed, though still flagged
    EXPECT_TRUE(e.GetBloqueado());
    e.Desbloquear();
    EXPECT_FALSE(e.GetBloqueado());
    EXPECT_TRUE(e.GetDataHoraBloqueio().IsZero());
}

// RegistrarEntidadesGravacao must run before CreateEntity can build the entity by its name.
TEST(NotaFiscalPendente, MadeByTheFactoryZeroedAndWithAnXmlForm) {
    RegistrarEntidadesGravacao();
    auto p = Cast<INotaFiscalPendente>(TFactory::CreateEntity("NotaFiscalPendente"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetNotaFiscalId(), 0);
    EXPECT_EQ(p->GetXML(), "");
    EXPECT_FALSE(p->GetSinalizador());
    EXPECT_FALSE(p->GetBloqueado());
    p->SetXML("<NFe><infNFe Id=\"NFe1\">Açúcar &amp; café</infNFe></NFe>");
    p->SetChave("35151012345678000199650010000001239123456780");
    p->SetAmbiente(2);
    p->SetTipoEmissao(9);
    p->SetSinalizador(true);
    p->Bloquear();
    const auto copia = Cast<INotaFiscalPendente>(p->Clone());
    EXPECT_EQ(copia->GetXML(), p->GetXML());
    EXPECT_EQ(copia->GetChave(), p->GetChave());
    EXPECT_EQ(copia->GetAmbiente(), 2);
    EXPECT_EQ(copia->GetTipoEmissao(), 9);
    EXPECT_TRUE(copia->GetSinalizador());
    EXPECT_TRUE(copia->GetBloqueado());
}

}  // namespace
}  // namespace zel
