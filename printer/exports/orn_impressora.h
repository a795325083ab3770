/*
 * Declares the library's exported C functions and the two macros that fix their calling convention
 * and symbol visibility. The same header serves both building and using the library, switching
 * between export and import on ORN_BUILDING_LIBRARY. On 32-bit Windows ORN_CALL is __stdcall;
 * elsewhere it is empty. The Portuguese-named functions go to the printer object directly, while
 * the English-named ones pass through an adapter over that same object.
 */
#pragma once

// The C interface of the receipt-printer library Orn_Impressora. Every function enters the one
// printer object built when the library is loaded. Results: 0 or positive is success, negative
// is an error (-4 no open connection, -9999 general failure); for AbreConexaoImpressora and
// FechaConexaoImpressora any non-zero result is a failure. GetVersaoDLL and IdImpressora return
// a new[] text the caller owns. The English-named functions ignore their first argument (the
// handle): there is one printer. Serve one calling thread at a time.

#if defined(_WIN32) && !defined(_WIN64)
#define ORN_CALL __stdcall
#else
#define ORN_CALL
#endif

#if defined(_WIN32)
#if defined(ORN_BUILDING_LIBRARY)
// Defined only when ORN_BUILDING_LIBRARY is set; client code leaves it unset and imports the
// symbols.
#define ORN_API __declspec(dllexport)
#else
#define ORN_API __declspec(dllimport)
#endif
#else
// Keeps the functions exported even when the library is built with hidden default visibility.
#define ORN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The other operations check for an open connection before anything else, so this call must come
// first.
ORN_API int ORN_CALL AbreConexaoImpressora(int tipo, const char* modelo, const char* conexao, int parametro);
ORN_API int ORN_CALL FechaConexaoImpressora(void);
// Valid ranges are position 0..2, style 0..15 (bit flags) and size 0..119. Out-of-range values
// give -41, -42 and -43 in that order.
ORN_API int ORN_CALL ImpressaoTexto(const char* dados, int posicao, int estilo, int tamanho);
// Feeds linhas lines, then cuts. A count of zero or less cuts at once.
ORN_API int ORN_CALL Corte(int linhas);
ORN_API int ORN_CALL AvancaPapel(int linhas);
ORN_API int ORN_CALL InicializaImpressora(void);
ORN_API int ORN_CALL DefinePosicao(int posicao);
// Accepts 1..255 and otherwise returns -43. The value is stored and takes effect with the next
// ImpressaoTexto.
ORN_API int ORN_CALL EspacamentoEntreLinhas(int tamanho);
ORN_API int ORN_CALL ImpressaoQRCode(const char* dados, int tamanho, int nivelCorrecao);
ORN_API int ORN_CALL ImpressaoCodigoBarras(int tipo, const char* dados, int altura, int largura, int HRI);
ORN_API int ORN_CALL ModoPagina(void);
ORN_API int ORN_CALL DirecaoImpressao(int direcao);
ORN_API int ORN_CALL DefineAreaImpressao(int x, int y, int largura, int altura);
ORN_API int ORN_CALL PosicaoImpressaoHorizontal(int posicao);
ORN_API int ORN_CALL PosicaoImpressaoVertical(int posicao);
ORN_API int ORN_CALL ImprimeModoPagina(void);
ORN_API int ORN_CALL LimpaBufferModoPagina(void);
ORN_API int ORN_CALL ImprimeMPeRetornaPadrao(void);
ORN_API int ORN_CALL ModoPadrao(void);
ORN_API int ORN_CALL AbreGaveta(int pino, int tempoInicio, int tempoFim);
ORN_API int ORN_CALL AbreGavetaTorvin(void);
ORN_API int ORN_CALL SinalSonoro(int quantidade, int tempoInicio, int tempoFim);
ORN_API int ORN_CALL ImprimeImagemMemoria(const char* chave, int escala);
// The pointers are passed on as given; the caller owns both buffers.
ORN_API int ORN_CALL DirectIO(unsigned char* comando, int tamanhoComando, unsigned char* resposta,
                              int* tamanhoResposta);
// On a thrown failure the text is "-9999". It is null only if even that text cannot be allocated.
ORN_API char* ORN_CALL IdImpressora(int param);
ORN_API int ORN_CALL StatusImpressora(int param);
ORN_API char* ORN_CALL GetVersaoDLL(void);
ORN_API int ORN_CALL ImprimeXMLSAT(const char* dados, int param);
ORN_API int ORN_CALL ImprimeXMLCancelamentoSAT(const char* dados, const char* assQRCode, int param);
ORN_API int ORN_CALL ImprimeXMLNFCe(const char* dados, int indexcsc, const char* csc, int param);
ORN_API int ORN_CALL PrinterCreator(int handle, const char* modelo);
ORN_API int ORN_CALL PrtPrinterCreator(int handle, const char* modelo);
// Returns nothing, so it reports no result.
ORN_API void ORN_CALL PrinterCreatorS(const char* modelo);
ORN_API int ORN_CALL PrinterDestroy(int handle);
ORN_API int ORN_CALL PrtPrinterDestroy(int handle);
// PortOpen and PrtPortOpen reach different adapter methods, as do the PortClose pair.
ORN_API int ORN_CALL PortOpen(int handle, const char* conexao);
ORN_API int ORN_CALL PrtPortOpen(int handle, const char* conexao);
ORN_API int ORN_CALL PortClose(int handle);
ORN_API int ORN_CALL PrtPortClose(int handle);
ORN_API int ORN_CALL PrinterInitialize(int handle);
ORN_API int ORN_CALL PrtPrinterInitialize(int handle);
ORN_API int ORN_CALL CutPaper(int handle, int modo, int linhas);
ORN_API int ORN_CALL PrtCutPaper(int handle, int modo, int linhas);
ORN_API int ORN_CALL FeedLine(int handle, int linhas);
ORN_API int ORN_CALL PrtFeedLine(int handle, int linhas);
ORN_API int ORN_CALL OpenDrawer(int handle, int pino, int tempoInicio, int tempoFim);
ORN_API int ORN_CALL PrtOpenDrawer(int handle, int pino, int tempoInicio, int tempoFim);
// Third name for the same drawer call as OpenDrawer.
ORN_API int ORN_CALL OpenCashDrawer(int handle, int pino, int tempoInicio, int tempoFim);
ORN_API int ORN_CALL GetPrinterState(int handle, int* estado);
ORN_API int ORN_CALL PrtCheckPrinterState(int handle, int* estado);
ORN_API int ORN_CALL GetDrawerState(int handle, int* estado);
ORN_API int ORN_CALL GetCashDrawerState(int handle, int* estado);
// Behaves like GetCashDrawerState, not GetDrawerState.
ORN_API int ORN_CALL PrtGetDrawerState(int handle, int* estado);
ORN_API int ORN_CALL PrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho);
ORN_API int ORN_CALL PrtPrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho);
ORN_API int ORN_CALL PrintTextS(int handle, const char* texto);
ORN_API int ORN_CALL PrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                  int reservado, int posicaoTexto);
ORN_API int ORN_CALL PrtPrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                     int reservado, int posicaoTexto);
ORN_API int ORN_CALL PrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                 int reservado2, int alinhamento);
ORN_API int ORN_CALL PrtPrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                    int reservado2, int alinhamento);
ORN_API int ORN_CALL SelectPageMode(int handle);
ORN_API int ORN_CALL PrtSelectPageMode(int handle);
ORN_API int ORN_CALL SelectStandardMode(int handle);
ORN_API int ORN_CALL PrtSelectStandardMode(int handle);
ORN_API int ORN_CALL SelectPrintDirectionInPageMode(int handle, int direcao);
ORN_API int ORN_CALL PrtSelectPrintDirectionInPageMode(int handle, int direcao);
ORN_API int ORN_CALL SetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao);
ORN_API int ORN_CALL PrtSetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao);
ORN_API int ORN_CALL SetAbSolutePrintPosition(int handle, int posicao);
ORN_API int ORN_CALL SetPrintAndReturnStandardMode(int handle);
ORN_API int ORN_CALL PrtSetPrintAndReturnStandardMode(int handle);
ORN_API int ORN_CALL SetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura);
ORN_API int ORN_CALL PrtSetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura);
ORN_API int ORN_CALL PrintDataInPageMode(int handle);
ORN_API int ORN_CALL PrtPrintDataInPageMode(int handle);
ORN_API int ORN_CALL CancelPrintDataInPageMode(int handle);
// Reaches its own adapter method, not the one CancelPrintDataInPageMode uses.
ORN_API int ORN_CALL PrtCancelPrintDataInPageMode(int handle);
ORN_API int ORN_CALL SetAlign(int handle, int alinhamento);
ORN_API int ORN_CALL PrtSetTextPosition(int handle, int alinhamento);
ORN_API int ORN_CALL SetTextBold(int handle, int negrito);
ORN_API int ORN_CALL PrtSetTextBold(int handle, int negrito);
ORN_API int ORN_CALL SetTextFont(int handle, int fonte);
ORN_API int ORN_CALL PrtSetTextFont(int handle, int fonte);
ORN_API int ORN_CALL SetTextLineSpace(int handle, int espacamento);
// The three values are ignored.
ORN_API int ORN_CALL DefineNVImage(int handle, int valor1, int valor2, int valor3);
ORN_API int ORN_CALL PrintNVImage(int handle, int chave1, int chave2);

#ifdef __cplusplus
}
#endif
